/*
 * Asks the X server for a window's size in builds with X11 support; gives nothing in other builds
 * or when a query fails.
 */
#include "engine/render/NativeWindowSize.h"

#if defined(GLEAM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace Engine {

std::optional<glm::ivec2> NativeWindowSize(SDL_Window* window) {
#if defined(GLEAM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn the struct's layout, so it must be filled in
    // first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return glm::ivec2(attributes.width, attributes.height);
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace Engine
