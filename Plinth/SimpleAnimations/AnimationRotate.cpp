/*
 * Tweens between two rotations rather than through an angle, so from zero an EndRotation of 270
 * about z is reached by 90 the other way.
 */
#include "Plinth/SimpleAnimations/AnimationRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationRotate::Read(const Engine::JsonReader& json) {
    ReadCommon(json);
    json.Get("CustomStartRotation", CustomStartRotation);
    json.Get("StartRotation", StartRotation);
    json.Get("EndRotation", EndRotation);
}

Engine::Routine AnimationRotate::DoAnimation() {
    Engine::Transform& target = RequireTarget("AnimationRotate");
    if (CustomStartRotation) target.localRotation = Engine::EulerToQuat(StartRotation);
    // Read after the optional snap, so the way back ends at StartRotation when that is used, else
    // at the rotation found.
    const glm::quat start = target.localRotation;
    co_await Play(Engine::Tweens::LocalRotate(&target, Engine::EulerToQuat(EndRotation), Duration), Ease);
    if (PlayReverse && Target) co_await Play(Engine::Tweens::LocalRotate(Target.Get(), start, Duration), Ease);
}

}  // namespace Marlow::Plinth::SimpleAnimations
