#pragma once
// NativeWindowSize: a window's size in pixels as the windowing system has it. SDL keeps the size it last
// asked for or was told about; without a window manager (or with one that refuses) a fullscreen switch
// leaves SDL believing a size the window never took. Kept apart so the windowing system's headers stay
// out of everything else.
#include <SDL.h>

#include <optional>

#include <glm/glm.hpp>

namespace Engine {

// Empty where the windowing system cannot be asked (not X11, or a build without it).
std::optional<glm::ivec2> NativeWindowSize(SDL_Window* window);

}  // namespace Engine
