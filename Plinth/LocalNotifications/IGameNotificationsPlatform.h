#pragma once
// IGameNotificationsPlatform: what the notifications manager needs of a phone. The typed form adds
// calls that take and give the platform's own notification class.
#include <memory>

#include "Plinth/LocalNotifications/IGameNotification.h"
#include "engine/events/Event.h"

namespace Marlow::Plinth::LocalNotifications {

class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // A notification delivered while the app runs.
    Engine::Event<std::shared_ptr<IGameNotification>> NotificationReceived;

    // A blank notification of this platform.
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) = 0;
    // A scheduled one.
    virtual void CancelNotification(int notificationId) = 0;
    // A displayed one.
    virtual void DismissNotification(int notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // The notification that opened the app, or none.
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

template <typename TNotificationType>
class IGameNotificationsPlatformOf : public IGameNotificationsPlatform {
public:
    virtual std::shared_ptr<TNotificationType> CreateTypedNotification() = 0;
    virtual void ScheduleTypedNotification(const std::shared_ptr<TNotificationType>& notification) = 0;
    virtual std::shared_ptr<TNotificationType> GetLastTypedNotification() = 0;
};

}  // namespace Marlow::Plinth::LocalNotifications
