#pragma once
// How the notifications manager treats notifications across the app's trips to the background (flags).
#include "engine/assets/EnumNames.h"

namespace Marlow::Plinth::LocalNotifications {

enum class GameNotificationsManagerOperatingMode : int {
    NoQueue = 0,                  // to the phone at once
    Queue = 1,                    // timed ones wait in the pending list until the app goes to the background
    ClearOnForegrounding = 2,     // coming back cancels everything the phone holds
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,  // after clearing, saved ones marked for it are queued again
    QueueClearAndReschedule = 7,  // all three; the default
};

inline bool HasFlag(GameNotificationsManagerOperatingMode mode, GameNotificationsManagerOperatingMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace Marlow::Plinth::LocalNotifications

template <>
struct Engine::EnumNames<Marlow::Plinth::LocalNotifications::GameNotificationsManagerOperatingMode> {
    // By value; 5 and 6 are the other two combinations of the flags.
    static constexpr std::string_view names[] = {"NoQueue",
                                                 "Queue",
                                                 "ClearOnForegrounding",
                                                 "QueueAndClear",
                                                 "RescheduleAfterClearing",
                                                 "QueueAndRescheduleAfterClearing",
                                                 "ClearOnForegroundingAndRescheduleAfterClearing",
                                                 "QueueClearAndReschedule"};
};
