#pragma once
// AndroidNotificationsExtensions: asks the phone whether the user allows notifications, overall or on one
// channel. The first question sets the native layer up once. Nothing in the game asks.
#include <string>

namespace Marlow::Plinth::LocalNotifications::Android {

class AndroidNotificationsExtensions {
public:
    static bool AreNotificationsEnabled();
    static bool AreNotificationsEnabled(const std::string& channelId);

private:
    static void Initialize();
};

}  // namespace Marlow::Plinth::LocalNotifications::Android
