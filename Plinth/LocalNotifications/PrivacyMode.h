#pragma once
// What a channel's notifications show on the lock screen.
namespace Marlow::Plinth::LocalNotifications {

enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

}  // namespace Marlow::Plinth::LocalNotifications
