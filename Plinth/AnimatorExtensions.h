#pragma once
// Waiting for an animation inside a routine:
//
//   co_await AnimatorExtensions::WaitForCompletion(girl->GetComponent<Engine::Animator>());
//
// Waits one frame (so a trigger set now has been taken up), then ends at the first frame whose current
// state on layer 0 has reached targetNormalizedTime, or once the animator is destroyed (or was null).
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"

namespace Marlow::Plinth::AnimatorExtensions {

Engine::Routine WaitForCompletion(Engine::Animator* animator, float targetNormalizedTime = 1.0f);

}  // namespace Marlow::Plinth::AnimatorExtensions
