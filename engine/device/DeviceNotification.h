#pragma once
// The phone's notification record, and a notification as the phone holds it (with its id and channel).
#include <cstdint>
#include <string>

namespace Engine {

// A new record is all zero: no fire time, number 0, no auto-cancel. The phone reads number -1 as "no badge".
struct DeviceNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    std::int64_t fireTime = 0;  // DeviceClock ticks, local time
    int number = 0;
    bool shouldAutoCancel = false;

    friend bool operator==(const DeviceNotification&, const DeviceNotification&) = default;
};

struct PhoneNotification {
    int id = 0;
    std::string channel;
    DeviceNotification notification;

    friend bool operator==(const PhoneNotification&, const PhoneNotification&) = default;
};

}  // namespace Engine
