/*
 * Passes the path to the render service and returns its result.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/RenderService.h"

namespace Engine {

bool Screenshot::Save(const std::string& path) { return RenderService::Of().SaveScreenshot(path); }

}  // namespace Engine
