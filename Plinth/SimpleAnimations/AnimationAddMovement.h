#pragma once
// AnimationAddMovement: moves the target's local position by Movement, then, with PlayReverse, back.
#include <glm/glm.hpp>

#include "Plinth/SimpleAnimations/TransformAnimationPart.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationAddMovement : public TransformAnimationPart {
public:
    glm::vec3 Movement{0.0f};

    Engine::Routine DoAnimation() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Plinth::SimpleAnimations
