/*
 * Two icon sizes as an int-backed enum with fixed values.
 */
#pragma once
namespace Marlow::Plinth::LocalNotifications {

enum class NotificationIconType : int { Small = 0, Large = 1 };

}  // namespace Marlow::Plinth::LocalNotifications
