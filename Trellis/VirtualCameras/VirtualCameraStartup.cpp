/*
 * Defers creating the persistent camera manager to a start-up action, so registering alone creates
 * nothing.
 */
#include "Trellis/VirtualCameras/VirtualCameraStartup.h"

#include "Trellis/VirtualCameras/VirtualCameraManager.h"

namespace Marlow::Trellis::VirtualCameras {

void RegisterVirtualCameraStartup(Engine::Application& app) {
    app.AddStartupAction([] { VirtualCameraManager::CreateIfDoesntExist(true); });
}

}  // namespace Marlow::Trellis::VirtualCameras
