#pragma once
// TransformAnimationPart: what the moving parts share: the transform they move, the curve, the time, and
// whether they play back to where they started once they arrive (taking twice Duration in all).
#include <string>

#include "Plinth/SimpleAnimations/IAnimationPart.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Marlow::Plinth::SimpleAnimations {

class TransformAnimationPart : public IAnimationPart {
public:
    Engine::Ref<Engine::Transform> Target;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    float Duration = 1.0f;
    bool PlayReverse = false;
    // Child path of the target from the sequence's entity, as read from content.
    std::string TargetPath;

    void ResolveTargets(Engine::Transform* root) override;

protected:
    void ReadCommon(const Engine::JsonReader& json);
    // The target, or an error naming the part when it is missing or destroyed.
    Engine::Transform& RequireTarget(const char* partName) const;
    // Waits for the tween, eased as this part says.
    static Engine::Routine Play(Engine::Tween tween, Engine::Ease ease);
    // A tween of the target's local position to `end`. UI rectangles are placed from their anchored
    // position every frame, so for them the same move is made on the anchored position.
    Engine::Tween MoveTo(Engine::Transform& target, glm::vec3 end) const;
    static void SetLocalPosition(Engine::Transform& target, glm::vec3 position);
};

}  // namespace Marlow::Plinth::SimpleAnimations
