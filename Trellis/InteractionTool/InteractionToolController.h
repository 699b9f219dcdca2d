#pragma once
// InteractionToolController: the visible tool. It follows the target an InteractionTool computes with
// critically damped smoothing, turns towards the surface under it (or into its interaction pose), plays
// particles as the tool starts and stops moving and interacting, and sets the animation flag
// "IsInteracting". Binding to a tool hands the tool this controller's position settings.
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/InteractionTool/InteractionTool.h"
#include "Trellis/InteractionTool/InteractionToolPositionSettings.h"

namespace Marlow::Trellis::InteractionTool {

class InteractionToolController : public Plinth::SettingsAwareBehaviour<InteractionToolPositionSettings> {
public:
    static constexpr std::string_view Location = "Data/Interaction Tool/Interaction Tool Controller";
    static constexpr std::string_view InteractingFlag = "IsInteracting";

    // Optional: a child turned into the interaction pose, while this entity faces the surface.
    Engine::Ref<Engine::Transform> InteractRotationPivot;
    Engine::Ref<Engine::Animator> InteractionAnimator;
    Engine::Ref<Engine::ParticleSystem> StartMoveParticles;
    Engine::Ref<Engine::ParticleSystem> MoveParticles;
    Engine::Ref<Engine::ParticleSystem> StopMoveParticles;
    Engine::Ref<Engine::ParticleSystem> StartInteractionParticles;
    Engine::Ref<Engine::ParticleSystem> InteractionParticles;
    Engine::Ref<Engine::ParticleSystem> StopInteractionParticles;

    // The tool followed; set before the controller is enabled, or through SetInteractionTool.
    Engine::Ref<InteractionTool> interactionTool;

    glm::vec3 movingVelocity{0.0f};
    glm::vec3 targetPosition{0.0f};
    glm::quat rotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat pivotRotationVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat pivotTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Unbinds from the tool followed so far and binds to this one (null: follows none).
    void SetInteractionTool(InteractionTool* tool);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Bind();
    void Unbind();
    const InteractionToolPositionSettings& Pose() const;

    void OnStartMove();
    void OnMove();
    void OnIdlePositionChange();
    void OnStopMoving();
    void OnStartInteraction();
    void OnStopInteraction();

    Engine::Ref<InteractionTool> boundTool;  // the tool whose events are subscribed
};

}  // namespace Marlow::Trellis::InteractionTool
