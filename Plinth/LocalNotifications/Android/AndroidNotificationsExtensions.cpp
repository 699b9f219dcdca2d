/*
 * Passes the question whether notifications are allowed to the engine's notification service, for
 * the whole app or for one channel. Both overloads run Initialize first, which only fetches the
 * service, and no answer is cached here, so callers get the current one.
 */
#include "Plinth/LocalNotifications/Android/AndroidNotificationsExtensions.h"

#include "engine/core/Application.h"
#include "engine/device/LocalNotifications.h"

namespace Marlow::Plinth::LocalNotifications::Android {

namespace {

Engine::LocalNotifications& Phone() { return Engine::Application::Current().GetService<Engine::LocalNotifications>(); }

}  // namespace

// The simulated phone's native layer needs no set-up beyond the service itself.
void AndroidNotificationsExtensions::Initialize() { Phone(); }

bool AndroidNotificationsExtensions::AreNotificationsEnabled() {
    Initialize();
    return Phone().AreNotificationsEnabled();
}

bool AndroidNotificationsExtensions::AreNotificationsEnabled(const std::string& channelId) {
    Initialize();
    return Phone().AreNotificationsEnabled(channelId);
}

}  // namespace Marlow::Plinth::LocalNotifications::Android
