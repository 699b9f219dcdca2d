#pragma once
// GameNotificationsSettings: whether the game uses local notifications at all, how the manager queues
// them, their icons and channels. Loaded from Resources/GameNotificationsSettings.json.
#include <string>
#include <vector>

#include "Plinth/LocalNotifications/GameNotificationChannel.h"
#include "Plinth/LocalNotifications/GameNotificationsManagerOperatingMode.h"
#include "Plinth/SettingsAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Marlow::Plinth::LocalNotifications {

class GameNotificationsSettings : public SettingsAsset<GameNotificationsSettings> {
public:
    bool isNotificationsActive = false;
    GameNotificationsManagerOperatingMode operatingMode = GameNotificationsManagerOperatingMode::QueueClearAndReschedule;
    bool autoBadging = true;
    // Not read while the game runs.
    bool enableCustomVibrationPatternOnAndroidNotificationChannels = false;
    // Only their names are used: the phone's icon resources are named after them.
    Engine::Ref<Engine::Sprite> notificationIconSmall;
    Engine::Ref<Engine::Sprite> notificationIconLarge;
    Engine::Ref<GameNotificationChannel> defaultNotificationChannel;
    std::vector<Engine::Ref<GameNotificationChannel>> channelsToRegister;

    bool IsNotificationsActive() const { return isNotificationsActive; }
    GameNotificationsManagerOperatingMode OperatingMode() const { return operatingMode; }
    bool AutoBadging() const { return autoBadging; }
    GameNotificationChannel* DefaultNotificationChannel() const { return defaultNotificationChannel.Get(); }
    // A copy.
    std::vector<Engine::Ref<GameNotificationChannel>> ChannelsToRegister() const { return channelsToRegister; }
    // "ic_" and the icon's name in lower case without white space; "ic_small_icon_missing" without one.
    std::string NotificationIconSmallName() const;
    std::string NotificationIconLargeName() const;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Plinth::LocalNotifications
