#pragma once
// PlatformEvents: the window's SDL events, read once a frame at the start of the input stage and handed
// to every listener (input turns mouse and touch into pointer events here). The window itself handles
// quit, focus, resize, F11 (fullscreen) and F3 (debug overlay) before the listeners run.
//
//   app.GetService<Engine::PlatformEvents>().OnEvent.AddListener([](const SDL_Event& e) { ... });
//
// Window coordinates of mouse events are in window points, origin top left; Screen pixels are what
// cameras and UI use: convert with WindowToScreenPoint.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/events/Event.h"

namespace Engine {

struct PlatformEvents : Service {
    Event<const SDL_Event&> OnEvent;

    // Screen pixels per window point (above 1 on high-DPI displays); set by the window.
    glm::vec2 pixelsPerPoint{1.0f, 1.0f};

    // Window point (origin top left, y down) -> screen pixel (origin bottom left, y up).
    glm::vec2 WindowToScreenPoint(glm::vec2 windowPoint) const;
};

}  // namespace Engine
