#pragma once
// Creates the GameNotificationsManager at start-up (persistent) when GameNotificationsSettings switch
// notifications on.
#include "engine/core/Application.h"

namespace Marlow::Plinth::LocalNotifications {

void RegisterNotificationsStartup(Engine::Application& app);
// Whether the shared settings exist and switch notifications on.
bool AreNotificationsActive();

}  // namespace Marlow::Plinth::LocalNotifications
