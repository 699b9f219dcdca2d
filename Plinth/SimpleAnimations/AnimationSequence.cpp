/*
 * Runs the parts as one coroutine that awaits each in turn, after Apply has filled the list and
 * bound the parts to this entity's children.
 */
#include "Plinth/SimpleAnimations/AnimationSequence.h"

#include "Plinth/SimpleAnimations/AnimationSequenceData.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationSequence::Start() {
    if (PlayOnStart) StartAnimation();
}

void AnimationSequence::StartAnimation() { StartCoroutine(Animate()); }

Engine::Routine AnimationSequence::Animate() {
    for (;;) {
        for (std::size_t i = 0; i < AnimationParts.size(); ++i) {
            std::shared_ptr<IAnimationPart> part = AnimationParts[i];  // kept alive if the list changes
            if (part) co_await part->DoAnimation();
        }
        // Loop is read after each pass, so clearing it lets the current pass finish.
        if (!Loop) co_return;
        // An empty looping sequence would otherwise spin inside one frame.
        if (AnimationParts.empty()) co_await Engine::NextFrame();
    }
}

// Starts nothing itself: PlayOnStart is read in Start, so data applied later needs a call to
// StartAnimation.
void AnimationSequence::Apply(const AnimationSequenceData& data) {
    PlayOnStart = data.PlayOnStart;
    Loop = data.Loop;
    AnimationParts = data.MakeParts();
    for (auto& part : AnimationParts)
        if (part) part->ResolveTargets(GetTransform());
}

}  // namespace Marlow::Plinth::SimpleAnimations
