/*
 * Turns the held pointer's position into a movement per frame, in screen fractions so that a drag
 * counts alike at any resolution.
 */
#include "Trellis/Runner/MouseDeltaInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace Marlow::Trellis::Runner {

namespace {
glm::vec2 ScreenFraction(const glm::vec3& position) {
    // A screen of no size (a window being made) must not divide by zero.
    const float width = static_cast<float>(std::max(Engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(Engine::Screen::height(), 1));
    return {position.x / width, position.y / height};
}
}  // namespace

void MouseDeltaInput::Update() {
    // Starting from the pressed position keeps the jump from the last release out of the first
    // delta.
    if (Engine::Input::GetMouseButtonDown(0)) lastTouchPosition = ScreenFraction(Engine::Input::mousePosition());
    if (Engine::Input::GetMouseButtonUp(0)) delta = {0.0f, 0.0f};
    if (Engine::Input::GetMouseButton(0)) {
        const glm::vec2 position = ScreenFraction(Engine::Input::mousePosition());
        // On a screen 1000 wide, moving from x 400 to 450 gives 0.45 - 0.40 = 0.05.
        delta = position - lastTouchPosition;
        lastTouchPosition = position;
    }
}

}  // namespace Marlow::Trellis::Runner
