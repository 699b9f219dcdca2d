#pragma once
// Touch: one pointer that is down, or went up this frame.
#include <glm/glm.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left, y up
    glm::vec2 deltaPosition{0.0f};  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
