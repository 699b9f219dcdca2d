#pragma once
// AnimationWait: a pause of Duration seconds in a sequence.
#include "Plinth/SimpleAnimations/IAnimationPart.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationWait : public IAnimationPart {
public:
    float Duration = 1.0f;

    Engine::Routine DoAnimation() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Plinth::SimpleAnimations
