#pragma once
// AnimationSequence: plays its parts one after the other (and again from the first when Loop), without an
// animation controller. StartAnimation while a run is going starts a second run beside it.
//
// Content describes a sequence in an AnimationSequenceData file; Apply builds this sequence's own parts
// from it, their targets found under this entity.
#include <memory>
#include <vector>

#include "Plinth/SimpleAnimations/IAnimationPart.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationSequenceData;

class AnimationSequence : public Engine::Component {
public:
    bool PlayOnStart = false;
    bool Loop = false;
    std::vector<std::shared_ptr<IAnimationPart>> AnimationParts;

    void StartAnimation();
    Engine::Routine Animate();

    // Takes PlayOnStart, Loop and fresh parts from the data; an unknown target path throws, naming it.
    void Apply(const AnimationSequenceData& data);

protected:
    void Start() override;
};

}  // namespace Marlow::Plinth::SimpleAnimations
