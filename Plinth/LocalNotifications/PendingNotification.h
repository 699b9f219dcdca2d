#pragma once
// PendingNotification: a notification the manager keeps track of, and whether it is to be queued again
// when the app comes back from the background.
#include <memory>

#include "Plinth/LocalNotifications/IGameNotification.h"

namespace Marlow::Plinth::LocalNotifications {

class PendingNotification {
public:
    // A null notification is an ArgumentError naming "notification".
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification);

    bool Reschedule = false;
    const std::shared_ptr<IGameNotification>& Notification() const { return notification; }

private:
    std::shared_ptr<IGameNotification> notification;
};

}  // namespace Marlow::Plinth::LocalNotifications
