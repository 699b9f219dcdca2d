#pragma once
// PlatformInput: turns the window's SDL events into injected input. The left mouse button and the
// mouse's motion are pointer 0; fingers take the lowest free pointer id (0 when the mouse is not down);
// SDL's mouse events made from touches are skipped, the finger events stand for them. Keys map by name.
// The InputSystem connects it when it is made.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/input/Key.h"

namespace Engine {

class PlatformInput {
public:
    void Handle(const SDL_Event& e);
    static Key KeyOf(SDL_Keycode code);

private:
    struct Finger {
        std::int64_t sdlId;
        int pointerId;
    };
    int PointerFor(std::int64_t sdlFinger, bool create);
    std::vector<Finger> fingers;
    bool mouseDown = false;
};

}  // namespace Engine
