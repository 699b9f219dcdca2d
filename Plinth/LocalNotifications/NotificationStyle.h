#pragma once
// A channel's importance on the phone: none, low (no sound), default, high (pops up).
namespace Marlow::Plinth::LocalNotifications {

enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };

}  // namespace Marlow::Plinth::LocalNotifications
