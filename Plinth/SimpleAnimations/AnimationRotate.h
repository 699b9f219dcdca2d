#pragma once
// AnimationRotate: turns the target's local rotation to EndRotation (Euler degrees) the shortest way,
// snapping to StartRotation first when CustomStartRotation, then, with PlayReverse, back to the rotation
// it started from.
#include <glm/glm.hpp>

#include "Plinth/SimpleAnimations/TransformAnimationPart.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationRotate : public TransformAnimationPart {
public:
    bool CustomStartRotation = false;
    glm::vec3 StartRotation{0.0f};
    glm::vec3 EndRotation{0.0f};

    Engine::Routine DoAnimation() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Plinth::SimpleAnimations
