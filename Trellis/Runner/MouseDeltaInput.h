#pragma once
// MouseDeltaInput: how far the primary pointer moved this frame while held, in fractions of the screen
// (x / width, y / height). Zero once it is released.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Marlow::Trellis::Runner {

class MouseDeltaInput : public Engine::Component {
public:
    glm::vec2 GetDelta() const { return delta; }

protected:
    void Update() override;

private:
    glm::vec2 lastTouchPosition{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace Marlow::Trellis::Runner
