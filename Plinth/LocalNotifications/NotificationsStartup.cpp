/*
 * Adds a start-up action that creates the notifications manager when the shared settings allow it.
 * The settings are read when the action runs, not when it is registered; missing settings count as
 * off.
 */
#include "Plinth/LocalNotifications/NotificationsStartup.h"

#include "Plinth/LocalNotifications/GameNotificationsManager.h"
#include "Plinth/LocalNotifications/GameNotificationsSettings.h"

namespace Marlow::Plinth::LocalNotifications {

bool AreNotificationsActive() {
    const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
    return settings && settings->IsNotificationsActive();
}

void RegisterNotificationsStartup(Engine::Application& app) {
    app.AddStartupAction([] {
        if (AreNotificationsActive()) GameNotificationsManager::CreateIfDoesntExist(true);
    });
}

}  // namespace Marlow::Plinth::LocalNotifications
