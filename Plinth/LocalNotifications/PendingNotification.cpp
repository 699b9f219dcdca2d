/*
 * Builds the wrapper around a notification, refusing null.
 */
#include "Plinth/LocalNotifications/PendingNotification.h"

#include "engine/core/Errors.h"

namespace Marlow::Plinth::LocalNotifications {

PendingNotification::PendingNotification(std::shared_ptr<IGameNotification> n) : notification(std::move(n)) {
    // Tests the member, because the parameter n is already moved from here.
    if (!notification) throw Engine::ArgumentError("notification");
}

}  // namespace Marlow::Plinth::LocalNotifications
