/*
 * Schedules the configured reminders anew: permission is asked first, then each reminder is
 * cancelled and sent again under its id. ScheduleNotificationsRoutine gathers the manager, the
 * channel and the functions that resolve the texts, and InitializeNotifications does the sending.
 * Ids come from the authored texts, not the resolved ones, so a strategy can change its wording
 * and the earlier reminder is still replaced.
 */
#include "Trellis/RetentionNotifications/RetentionNotificationsManager.h"

#include "engine/core/Errors.h"

namespace Marlow::Trellis::RetentionNotifications {

using Plinth::LocalNotifications::GameNotificationsManager;

Engine::Routine RetentionNotificationsManager::ScheduleNotificationsRoutine() {
    GameNotificationsManager* notifications = GameNotificationsManager::Instance();
    if (!notifications) throw Engine::MissingReferenceError("There is no GameNotificationsManager to schedule retention notifications with.");
    co_await notifications->AskForIOSNotificationsAuthorizationRoutine();
    // The manager may have gone while the request was asked.
    notifications = GameNotificationsManager::Instance();
    // A manager lost during the wait ends the routine quietly, while one missing at the start is
    // an error.
    if (!notifications) co_return;
    const RetentionNotificationsSettings& settings = RetentionNotificationsSettings::RequireGlobalInstance();
    const auto* channel = settings.retentionNotificationsChannel.Get();
    // A channel is demanded only when reminders are configured; otherwise an empty id is passed
    // on.
    if (!settings.retentionNotifications.empty() && !channel)
        throw Engine::InvalidOperationError(
            "Must provide a retention notification channel in RetentionNotificationsSettings if you are planning on "
            "using retention notifications.");
    std::function<std::string(const std::string&)> title = [](const std::string& s) { return s; };
    std::function<std::string(const std::string&)> body = title;
    if (RetentionNotificationsStrategy* strategy = settings.retentionNotificationsStrategy.Get()) {
        // The functions capture a Ref instead of the raw pointer, so they can fall back to the
        // authored text if the strategy is destroyed.
        Engine::Ref<RetentionNotificationsStrategy> kept(strategy);
        title = [kept](const std::string& s) { return kept ? kept->GetTitle(s) : s; };
        body = [kept](const std::string& s) { return kept ? kept->GetBody(s) : s; };
    }
    InitializeNotifications(channel ? channel->Id() : std::string(), *notifications, settings, title, body);
}

void RetentionNotificationsManager::InitializeNotifications(
    const std::string& channelId, GameNotificationsManager& gameNotificationsManager,
    const RetentionNotificationsSettings& settings, const std::function<std::string(const std::string&)>& resolveTitleFunc,
    const std::function<std::string(const std::string&)>& resolveBodyFunc) {
    // The clock is read once, so reminders of 24 and 48 hours lie exactly 24 hours apart.
    const Engine::DateTime now = Engine::DateTime::Now();
    for (const RetentionNotification& reminder : settings.RetentionNotifications()) {
        // Cancelling under the same id first means that a second run moves a pending reminder to
        // its new time instead of adding another.
        gameNotificationsManager.CancelNotification(reminder.Id());
        gameNotificationsManager.SendNotification(resolveTitleFunc(reminder.Title()), resolveBodyFunc(reminder.Body()),
                                                  now.AddHours(reminder.DeliveryTime()), std::nullopt, true, channelId,
                                                  true, std::nullopt, std::nullopt, reminder.Id());
    }
}

}  // namespace Marlow::Trellis::RetentionNotifications
