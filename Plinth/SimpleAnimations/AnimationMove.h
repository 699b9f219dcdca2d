#pragma once
// AnimationMove: moves the target's local position to EndPoint (from StartPoint first, when
// CustomStartPoint), then, with PlayReverse, back to where it started.
#include <glm/glm.hpp>

#include "Plinth/SimpleAnimations/TransformAnimationPart.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationMove : public TransformAnimationPart {
public:
    bool CustomStartPoint = false;
    glm::vec3 StartPoint{0.0f};
    glm::vec3 EndPoint{0.0f};

    Engine::Routine DoAnimation() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Plinth::SimpleAnimations
