/*
 * Turns the target by tweening a fraction from 0 to 1 and rebuilding the rotation from it at each
 * step, once forward and, if asked, once with negated degrees.
 */
#include "Plinth/SimpleAnimations/AnimationAddRotation.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationAddRotation::Read(const Engine::JsonReader& json) {
    ReadCommon(json);
    json.Get("Rotation", Rotation);
}

Engine::Tween AnimationAddRotation::RotateBy(Engine::Transform& target, glm::vec3 degrees) const {
    // The angle is tweened, not the end rotation, so turns of 180 degrees and more keep their way round.
    const glm::quat start = target.localRotation;
    Engine::Ref<Engine::Transform> moved(&target);
    // The getter and setter share this value, which must outlive the function, so both lambdas
    // hold the shared pointer.
    auto progress = std::make_shared<float>(0.0f);
    return Engine::Tweens::To([progress] { return *progress; },
                              [progress, moved, start, degrees](float t) {
                                  *progress = t;
                                  // With degrees (0, 0, 360), t = 0.25 gives a quarter turn and t
                                  // = 0.5 a half turn; start on the left makes the axes local.
                                  if (moved) moved->localRotation = start * Engine::EulerToQuat(degrees * t);
                              },
                              1.0f, Duration)
        .SetTarget(&target);
}

Engine::Routine AnimationAddRotation::DoAnimation() {
    Engine::Transform& target = RequireTarget("AnimationAddRotation");
    co_await Play(RotateBy(target, Rotation), Ease);
    if (PlayReverse && Target) co_await Play(RotateBy(*Target, -Rotation), Ease);
}

}  // namespace Marlow::Plinth::SimpleAnimations
