/*
 * Moves to an absolute local position, remembering where the move began for the way back.
 */
#include "Plinth/SimpleAnimations/AnimationMove.h"

#include "engine/assets/JsonReader.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Plinth::SimpleAnimations {

void AnimationMove::Read(const Engine::JsonReader& json) {
    ReadCommon(json);
    json.Get("CustomStartPoint", CustomStartPoint);
    json.Get("StartPoint", StartPoint);
    json.Get("EndPoint", EndPoint);
}

Engine::Routine AnimationMove::DoAnimation() {
    Engine::Transform& target = RequireTarget("AnimationMove");
    // The jump comes before start is read, so the way back ends at StartPoint: with x of 50 and a
    // StartPoint x of 10, it returns to 10.
    if (CustomStartPoint) SetLocalPosition(target, StartPoint);
    const glm::vec3 start = target.localPosition;
    co_await Play(MoveTo(target, EndPoint), Ease);
    if (PlayReverse && Target) co_await Play(MoveTo(*Target, start), Ease);
}

}  // namespace Marlow::Plinth::SimpleAnimations
