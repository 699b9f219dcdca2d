/*
 * Defers creating the non-persistent zoom manager to a start-up action rather than doing it at
 * registration.
 */
#include "Trellis/Zoomable/ZoomableStartup.h"

#include "Trellis/Zoomable/ZoomableManager.h"

namespace Marlow::Trellis::Zoomable {

void RegisterZoomableStartup(Engine::Application& app) {
    app.AddStartupAction([] { ZoomableManager::CreateZoomableManagerIfDoesntExist(); });
}

}  // namespace Marlow::Trellis::Zoomable
