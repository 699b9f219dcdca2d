#include "Plinth/AnimatorExtensions.h"

#include "engine/core/Ref.h"

namespace Marlow::Plinth::AnimatorExtensions {

namespace {

// Holds the animator weakly: the routine outlives frames in which it may be destroyed.
Engine::Routine Wait(Engine::Ref<Engine::Animator> animator, float targetNormalizedTime) {
    co_await Engine::NextFrame();
    while (Engine::Animator* live = animator.Get()) {
        if (live->GetCurrentAnimatorStateInfo(0).normalizedTime >= targetNormalizedTime) co_return;
        co_await Engine::NextFrame();
    }
}

}  // namespace

Engine::Routine WaitForCompletion(Engine::Animator* animator, float targetNormalizedTime) {
    return Wait(Engine::Ref<Engine::Animator>(animator), targetNormalizedTime);
}

}  // namespace Marlow::Plinth::AnimatorExtensions
