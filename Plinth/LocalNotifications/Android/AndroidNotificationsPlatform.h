#pragma once
// AndroidNotificationsPlatform: the notifications manager's phone, over the engine's local-notifications
// interface. It registers the settings' channels when made (the default channel only if it is listed),
// sends on each notification's channel (with its own id when it has one, else taking the phone's), and
// passes on notifications delivered while the app runs.
#include <memory>
#include <string>

#include "Plinth/LocalNotifications/Android/AndroidGameNotification.h"
#include "Plinth/LocalNotifications/GameNotificationsSettings.h"
#include "Plinth/LocalNotifications/IGameNotificationsPlatform.h"
#include "engine/device/LocalNotifications.h"
#include "engine/events/Event.h"

namespace Marlow::Plinth::LocalNotifications::Android {

class AndroidNotificationsPlatform : public IGameNotificationsPlatformOf<AndroidGameNotification> {
public:
    // Settings without a default channel are an InvalidOperationError.
    AndroidNotificationsPlatform(const GameNotificationsSettings& settings, Engine::LocalNotifications& phone);
    ~AndroidNotificationsPlatform() override;
    AndroidNotificationsPlatform(const AndroidNotificationsPlatform&) = delete;
    AndroidNotificationsPlatform& operator=(const AndroidNotificationsPlatform&) = delete;

    const std::string& DefaultChannelId() const { return defaultChannelId; }

    std::shared_ptr<IGameNotification> CreateNotification() override { return CreateTypedNotification(); }
    // Null is an ArgumentError naming "gameNotification"; another platform's notification an
    // InvalidOperationError.
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) override;
    void CancelNotification(int notificationId) override;
    void DismissNotification(int notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<IGameNotification> GetLastNotification() override { return GetLastTypedNotification(); }
    void OnForeground() override {}
    void OnBackground() override {}

    std::shared_ptr<AndroidGameNotification> CreateTypedNotification() override;
    void ScheduleTypedNotification(const std::shared_ptr<AndroidGameNotification>& notification) override;
    std::shared_ptr<AndroidGameNotification> GetLastTypedNotification() override;

private:
    void OnPhoneNotificationReceived(const Engine::PhoneNotification& delivered);

    Engine::LocalNotifications& phone;
    std::string defaultChannelId;
    Engine::ListenerToken receivedToken = 0;
};

}  // namespace Marlow::Plinth::LocalNotifications::Android
