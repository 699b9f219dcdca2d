#pragma once
// GameNotificationChannel: a category of the game's notifications as the phone shows it (name, how it
// alerts, what the lock screen shows). Channel assets live under Resources/Data/Notification Channels.
#include <cstdint>
#include <string>
#include <vector>

#include "Plinth/LocalNotifications/NotificationStyle.h"
#include "Plinth/LocalNotifications/PrivacyMode.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Plinth::LocalNotifications {

class GameNotificationChannel : public Engine::DataAsset {
public:
    static constexpr const char* Location = "Data/Notification Channels";

    const std::string& Id() const { return id; }
    const std::string& Name() const { return channelName; }
    const std::string& Description() const { return description; }
    bool ShowsBadge() const { return showsBadge; }
    bool ShowLights() const { return showLights; }
    bool Vibrates() const { return vibrates; }
    bool HighPriority() const { return highPriority; }
    NotificationStyle Style() const { return style; }
    PrivacyMode Privacy() const { return privacy; }
    const std::vector<std::int64_t>& VibrationPattern() const { return vibrationPattern; }

    // Styles and privacy modes by name ("Popup") or value (4); unknown ones and an empty id are refused.
    void Read(const Engine::JsonReader& json) override;

    std::string id;
    std::string channelName;
    std::string description;
    bool showsBadge = true;
    bool showLights = false;
    bool vibrates = true;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::Popup;
    PrivacyMode privacy = PrivacyMode::Public;
    std::vector<std::int64_t> vibrationPattern;
};

}  // namespace Marlow::Plinth::LocalNotifications
