/*
 * Supplies the steps that the moving parts build on. ReadCommon takes the shared fields and the
 * target's path, ResolveTargets turns that path into a reference, and RequireTarget checks it when
 * the part plays. MoveTo then makes a position tween, which Play eases and awaits.
 */
#include "Plinth/SimpleAnimations/TransformAnimationPart.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/EaseNames.h"

namespace Marlow::Plinth::SimpleAnimations {

void TransformAnimationPart::ReadCommon(const Engine::JsonReader& json) {
    json.Get("Target", TargetPath);
    json.Get("Ease", Ease);
    json.Get("Duration", Duration);
    json.Get("PlayReverse", PlayReverse);
    if (!(Duration >= 0.0f)) json.Field("Duration").FailWith("a duration must be 0 or more seconds");
}

void TransformAnimationPart::ResolveTargets(Engine::Transform* root) {
    // A Target already set is kept and its path ignored. With a null root the part stays unbound,
    // and RequireTarget throws if it is played.
    if (Target || !root) return;
    Engine::Entity* entity = TargetPath.empty() ? root->GetEntity() : root->GetEntity()->FindChild(TargetPath);
    if (!entity)
        throw Engine::MissingReferenceError("Animation target '" + TargetPath + "' is not a child of '" +
                                            root->GetEntity()->GetName() + "'.");
    Target.Reset(entity->GetTransform());
}

Engine::Transform& TransformAnimationPart::RequireTarget(const char* partName) const {
    if (!Target) throw Engine::MissingReferenceError(std::string(partName) + " has no target to animate.");
    return *Target;
}

void TransformAnimationPart::SetLocalPosition(Engine::Transform& target, glm::vec3 position) {
    // The offset must be taken before localPosition is overwritten: going from x 100 to 110 with
    // an anchored x of 20 gives 30. Afterwards the difference would be 0.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&target))
        rect->anchoredPosition += glm::vec2(position - target.localPosition);
    target.localPosition = position;
}

Engine::Tween TransformAnimationPart::MoveTo(Engine::Transform& target, glm::vec3 end) const {
    // The lambdas hold a Ref rather than a plain reference, so a step after the transform is
    // destroyed does nothing.
    Engine::Ref<Engine::Transform> moved(&target);
    return Engine::Tweens::To([moved] { return moved ? moved->localPosition : glm::vec3(0.0f); },
                              [moved](glm::vec3 p) {
                                  if (moved) SetLocalPosition(*moved, p);
                              },
                              end, Duration)
        .SetTarget(&target);
}

// The tween is taken by value, so the coroutine frame holds it while waiting.
Engine::Routine TransformAnimationPart::Play(Engine::Tween tween, Engine::Ease ease) {
    tween.SetEase(ease);
    co_await tween;
}

}  // namespace Marlow::Plinth::SimpleAnimations
