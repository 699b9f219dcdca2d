#pragma once
// RegisterZoomableStartup: adds the start-up action that creates the ZoomableManager under "[Singletons]"
// (not persistent: it lives with the first scene and takes that scene's main camera) before the first
// scene wakes, unless that scene already holds one.
#include "engine/core/Application.h"

namespace Marlow::Trellis::Zoomable {

void RegisterZoomableStartup(Engine::Application& app);

}  // namespace Marlow::Trellis::Zoomable
