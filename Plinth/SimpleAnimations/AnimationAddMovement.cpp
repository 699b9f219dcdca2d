/*
 * Tweens to an end point fixed from the starting position, which also serves as the goal of the
 * way back.
 */
#include "Plinth/SimpleAnimations/AnimationAddMovement.h"

#include "engine/assets/JsonReader.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationAddMovement::Read(const Engine::JsonReader& json) {
    ReadCommon(json);
    json.Get("Movement", Movement);
}

Engine::Routine AnimationAddMovement::DoAnimation() {
    Engine::Transform& target = RequireTarget("AnimationAddMovement");
    const glm::vec3 start = target.localPosition;
    co_await Play(MoveTo(target, start + Movement), Ease);
    // Target is checked again because the transform may have been destroyed during the wait.
    if (PlayReverse && Target) co_await Play(MoveTo(*Target, start), Ease);
}

}  // namespace Marlow::Plinth::SimpleAnimations
