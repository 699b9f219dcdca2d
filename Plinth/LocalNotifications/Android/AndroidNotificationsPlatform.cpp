/*
 * Connects the game's notifications to the phone's service. The constructor registers the channels
 * from the settings and then listens for deliveries; scheduling turns a notification into a record
 * and sends it on its own channel. What comes back from the phone, as last intent or as delivery,
 * is wrapped in a new AndroidGameNotification. The phone is held by reference and must outlive
 * this object, whose destructor still uses it.
 */
#include "Plinth/LocalNotifications/Android/AndroidNotificationsPlatform.h"

#include "engine/core/Errors.h"

namespace Marlow::Plinth::LocalNotifications::Android {

AndroidNotificationsPlatform::AndroidNotificationsPlatform(const GameNotificationsSettings& settings,
                                                           Engine::LocalNotifications& localNotifications)
    : phone(localNotifications) {
    const GameNotificationChannel* defaultChannel = settings.DefaultNotificationChannel();
    if (!defaultChannel)
        throw Engine::InvalidOperationError("Must provide a default notification channel in GameNotificationsSettings.");
    for (const auto& channel : settings.ChannelsToRegister()) {
        if (!channel) continue;
        // Compares addresses, not ids: a different channel object with an equal id does not count
        // as the default. Without a match defaultChannelId stays empty and new notifications start
        // with no channel.
        if (channel.Get() == defaultChannel) defaultChannelId = channel->Id();
        Engine::NotificationChannel registered;
        registered.id = channel->Id();
        registered.name = channel->Name();
        registered.description = channel->Description();
        // Style, and Privacy below, are converted by number, so their values must stay in step
        // with the engine's enums.
        registered.importance = static_cast<Engine::NotificationImportance>(channel->Style());
        registered.canBypassDnd = channel->HighPriority();
        registered.canShowBadge = channel->ShowsBadge();
        registered.enableLights = channel->ShowLights();
        registered.enableVibration = channel->Vibrates();
        registered.vibrationPattern = channel->VibrationPattern();
        registered.lockScreenVisibility = static_cast<Engine::LockScreenVisibility>(channel->Privacy());
        phone.RegisterChannel(registered);
    }
    // The listener captures this, so the token is kept for the destructor to remove it; otherwise
    // a later delivery would call into a destroyed object.
    receivedToken = phone.OnNotificationReceived.AddListener(
        [this](const Engine::PhoneNotification& delivered) { OnPhoneNotificationReceived(delivered); });
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() { phone.OnNotificationReceived.RemoveListener(receivedToken); }

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::CreateTypedNotification() {
    auto notification = std::make_shared<AndroidGameNotification>();
    notification->Group(defaultChannelId.empty() ? std::nullopt : std::optional<std::string>(defaultChannelId));
    return notification;
}

void AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) {
    if (!gameNotification) throw Engine::ArgumentError("gameNotification");
    auto android = std::dynamic_pointer_cast<AndroidGameNotification>(gameNotification);
    if (!android)
        throw Engine::InvalidOperationError("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
    ScheduleTypedNotification(android);
}

void AndroidNotificationsPlatform::ScheduleTypedNotification(const std::shared_ptr<AndroidGameNotification>& notification) {
    if (!notification) throw Engine::ArgumentError("gameNotification");
    const std::string channel = notification->Group().value_or("");
    // An id set beforehand is sent as it is. Otherwise the phone chooses one, and it is written
    // back so that the caller can cancel or dismiss the notification by it.
    if (std::optional<int> id = notification->Id())
        phone.SendNotificationWithExplicitID(notification->Record(), channel, *id);
    else
        notification->Id(phone.SendNotification(notification->Record(), channel));
    // Comes after the send, so a send that throws leaves the notification unmarked.
    notification->MarkScheduled();
}

void AndroidNotificationsPlatform::CancelNotification(int notificationId) { phone.CancelScheduledNotification(notificationId); }
void AndroidNotificationsPlatform::DismissNotification(int notificationId) { phone.CancelDisplayedNotification(notificationId); }
void AndroidNotificationsPlatform::CancelAllScheduledNotifications() { phone.CancelAllScheduledNotifications(); }
void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() { phone.CancelAllDisplayedNotifications(); }

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::GetLastTypedNotification() {
    std::optional<Engine::PhoneNotification> intent = phone.GetLastIntent();
    if (!intent) return nullptr;
    // Builds a new object on each call, so compare it with a scheduled notification by id, not by
    // pointer.
    return std::make_shared<AndroidGameNotification>(intent->notification, intent->id, intent->channel);
}

void AndroidNotificationsPlatform::OnPhoneNotificationReceived(const Engine::PhoneNotification& delivered) {
    NotificationReceived.Invoke(
        std::make_shared<AndroidGameNotification>(delivered.notification, delivered.id, delivered.channel));
}

}  // namespace Marlow::Plinth::LocalNotifications::Android
