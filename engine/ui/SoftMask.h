#pragma once
// SoftMask: cuts the graphics of its entity and of everything below it to its rectangle. With a
// softness they fade out over that many canvas units inside each edge (x: left and right, y: bottom and
// top) instead of ending sharply. Pointers outside the rectangle miss the graphics it cuts.
//
// Masks nest: a graphic under two masks is cut to both rectangles and fades with the softer one. A
// rotated mask cuts to the screen rectangle around it. Text is cut, never faded. A disabled mask cuts
// nothing.
#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class SoftMask : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Mask; }
    // Canvas units; zero cuts sharply.
    glm::vec2 softness{0.0f};
};

}  // namespace Engine::UI
