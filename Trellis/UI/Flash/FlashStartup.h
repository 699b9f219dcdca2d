#pragma once
// RegisterFlashStartup: adds the start-up action that creates the FlashEffect under
// "[PersistentSingletons]" before the first scene wakes, unless that scene already holds one.
#include "engine/core/Application.h"

namespace Marlow::Trellis::UI {

void RegisterFlashStartup(Engine::Application& app);

}  // namespace Marlow::Trellis::UI
