/*
 * Starts a group of animations when the object beside it is enabled. Awake looks up that object
 * and collects the sequences, and OnEnable and OnDisable add and remove the listener that starts
 * them. The lookup has to come first: without an object nothing is subscribed.
 */
#include "Trellis/Runner/AnimatedInteractableObject.h"

#include "Trellis/Runner/RunnerObjectLookup.h"
#include "engine/core/Entity.h"

namespace Marlow::Trellis::Runner {

void AnimatedInteractableObject::Awake() {
    interactableObject.Reset(FindInteractableObject(*this));
    for (auto* sequence : GetEntity()->GetComponentsInChildren<Plinth::SimpleAnimations::AnimationSequence>())
        animationSequences.emplace_back(sequence);
}

void AnimatedInteractableObject::OnEnable() {
    if (InteractableObject* object = interactableObject.Get())
        object->OnObjectEnabled.AddListener(this, &AnimatedInteractableObject::OnObjectEnabled);
}

void AnimatedInteractableObject::OnDisable() {
    if (InteractableObject* object = interactableObject.Get())
        object->OnObjectEnabled.RemoveListener(this, &AnimatedInteractableObject::OnObjectEnabled);
}

void AnimatedInteractableObject::OnObjectEnabled() {
    // The list dates from Awake, so a sequence may have been destroyed or switched off since;
    // those are skipped.
    for (const auto& sequence : animationSequences)
        if (auto* s = sequence.Get(); s && s->IsActiveAndEnabled()) s->StartAnimation();
}

}  // namespace Marlow::Trellis::Runner
