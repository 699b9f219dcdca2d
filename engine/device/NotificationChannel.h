#pragma once
// A channel of the phone's notifications: the user-visible category a notification is sent on, with the
// way it alerts. Notifications can only be sent on a registered channel.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The phone's importance levels; None silences the channel.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
// What the lock screen shows.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds; empty for the phone's default
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

}  // namespace Engine
