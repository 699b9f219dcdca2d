#pragma once
// RegisterVirtualCameraStartup: adds the start-up action that creates the VirtualCameraManager under
// "[PersistentSingletons]" before the first scene wakes, unless that scene already holds one. The
// action sees the first scene's cameras, so the manager collects them.
#include "engine/core/Application.h"

namespace Marlow::Trellis::VirtualCameras {

void RegisterVirtualCameraStartup(Engine::Application& app);

}  // namespace Marlow::Trellis::VirtualCameras
