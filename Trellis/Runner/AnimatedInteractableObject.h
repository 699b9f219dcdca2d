#pragma once
// AnimatedInteractableObject: beside an InteractableObject; when the object is enabled it starts every
// AnimationSequence on its entity and below (collected when it is created), so a course object comes to
// life when the run starts.
#include <vector>

#include "Plinth/SimpleAnimations/AnimationSequence.h"
#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class AnimatedInteractableObject : public Engine::Component {
public:
    const std::vector<Engine::Ref<Plinth::SimpleAnimations::AnimationSequence>>& AnimationSequences() const {
        return animationSequences;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnObjectEnabled();

    Engine::Ref<InteractableObject> interactableObject;
    std::vector<Engine::Ref<Plinth::SimpleAnimations::AnimationSequence>> animationSequences;
};

}  // namespace Marlow::Trellis::Runner
