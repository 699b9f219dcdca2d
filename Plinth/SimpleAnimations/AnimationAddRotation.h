#pragma once
// AnimationAddRotation: turns the target by Rotation (Euler degrees) about its local axes, added to its
// rotation (so 360 about z is a whole turn), then, with PlayReverse, by -Rotation back.
#include <glm/glm.hpp>

#include "Plinth/SimpleAnimations/TransformAnimationPart.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationAddRotation : public TransformAnimationPart {
public:
    glm::vec3 Rotation{0.0f};

    Engine::Routine DoAnimation() override;
    void Read(const Engine::JsonReader& json) override;

private:
    // A tween of the target from its rotation now by `degrees`, about its local axes.
    Engine::Tween RotateBy(Engine::Transform& target, glm::vec3 degrees) const;
};

}  // namespace Marlow::Plinth::SimpleAnimations
