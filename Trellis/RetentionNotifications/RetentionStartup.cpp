/*
 * Registers a start-up action that creates the reminder manager; whether notifications are on is
 * asked when the action runs, not when it is registered.
 */
#include "Trellis/RetentionNotifications/RetentionStartup.h"

#include "Plinth/LocalNotifications/NotificationsStartup.h"
#include "Trellis/RetentionNotifications/RetentionNotificationsManager.h"

namespace Marlow::Trellis::RetentionNotifications {

void RegisterRetentionStartup(Engine::Application& app) {
    app.AddStartupAction([] {
        if (Plinth::LocalNotifications::AreNotificationsActive()) RetentionNotificationsManager::CreateIfDoesntExist(false);
    });
}

}  // namespace Marlow::Trellis::RetentionNotifications
