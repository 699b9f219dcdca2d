#pragma once
// Creates the RetentionNotificationsManager at start-up (in the first scene) when notifications are on.
#include "engine/core/Application.h"

namespace Marlow::Trellis::RetentionNotifications {

void RegisterRetentionStartup(Engine::Application& app);

}  // namespace Marlow::Trellis::RetentionNotifications
