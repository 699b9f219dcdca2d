/*
 * Moves the visible tool after an InteractionTool. Bind subscribes to the tool's events and puts
 * this transform at the tool's target at once; after that the event handlers write target values
 * and drive particles and the animator, and LateUpdate eases the transform towards the targets.
 * boundTool records which tool holds the subscriptions, so Unbind can remove them even after
 * interactionTool has changed. With a pivot, the idle and interaction poses turn the pivot and
 * this transform keeps the facing rotation; without one, both use this transform.
 */
#include "Trellis/InteractionTool/InteractionToolController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "Plinth/QuaternionExtensions.h"
#include "Plinth/SmoothDamp.h"

namespace Marlow::Trellis::InteractionTool {

namespace {

void Play(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (particles) particles->Play();
}

// They stop emitting; particles already alive finish their lives.
void StopEmitting(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (particles) particles->Stop(Engine::ParticleStopBehavior::StopEmitting);
}

// A smoothing step that lands on the zero quaternion (opposite halves cancelling) would collapse the
// transform; the target is the sound answer then.
glm::quat Smoothed(const glm::quat& from, const glm::quat& to, glm::quat& velocity, float smoothTime, float maxSpeed) {
    const glm::quat next = Plinth::QuaternionExtensions::SmoothDamp(from, to, velocity, smoothTime, maxSpeed);
    // The comparison is also false for NaN, so a NaN step is replaced by the target as well.
    return glm::dot(next, next) > 0.0f ? next : to;
}

}  // namespace

const InteractionToolPositionSettings& InteractionToolController::Pose() const { return RequireSettings(); }

void InteractionToolController::SetInteractionTool(InteractionTool* tool) {
    Unbind();
    interactionTool.Reset(tool);
    // While disabled or inactive only the reference is stored; OnEnable binds later.
    if (IsEnabled() && GetEntity()->activeInHierarchy()) Bind();
}

void InteractionToolController::OnEnable() { Bind(); }

void InteractionToolController::OnDisable() { Unbind(); }

void InteractionToolController::Bind() {
    InteractionTool* tool = interactionTool.Get();
    // Returning early for the tool already bound keeps the listeners from being added twice and
    // the pose from being reset.
    if (!tool || boundTool.Get() == tool) return;
    InteractionToolPositionSettings& pose = RequireSettings();
    tool->OverrideGlobalSettings = true;
    // The tool refers to this controller's own settings object from here on, and Unbind does not
    // take it back.
    tool->CustomSettings.Reset(&pose);
    tool->OnStartMoving.AddListener(this, &InteractionToolController::OnStartMove);
    tool->OnMove.AddListener(this, &InteractionToolController::OnMove);
    tool->OnIdlePositionChange.AddListener(this, &InteractionToolController::OnIdlePositionChange);
    tool->OnStopMoving.AddListener(this, &InteractionToolController::OnStopMoving);
    tool->OnStartInteraction.AddListener(this, &InteractionToolController::OnStartInteraction);
    tool->OnStopInteraction.AddListener(this, &InteractionToolController::OnStopInteraction);
    boundTool.Reset(tool);

    Engine::Transform* self = GetTransform();
    targetPosition = tool->ToolTargetPosition;
    movingVelocity = glm::vec3(0.0f);
    self->SetPosition(targetPosition);
    const glm::quat idle = Engine::EulerToQuat(pose.IdleRotation());
    // glm's constructor takes w first, so this is the all-zero quaternion, meaning no turning
    // speed, and not the identity used for rotations.
    rotationVelocity = pivotRotationVelocity = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    if (Engine::Transform* pivot = InteractRotationPivot.Get()) {
        self->localRotation = targetRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        pivot->localRotation = pivotTargetRotation = idle;
    } else {
        self->localRotation = targetRotation = idle;
    }
    self->localScale = glm::vec3(pose.Scale());
}

void InteractionToolController::Unbind() {
    InteractionTool* tool = boundTool.Get();
    boundTool.Reset();
    if (!tool) return;
    // Mirrors Bind: a listener added there needs its removal here, or the tool would go on calling
    // this controller after unbinding.
    tool->OnStartMoving.RemoveListener(this, &InteractionToolController::OnStartMove);
    tool->OnMove.RemoveListener(this, &InteractionToolController::OnMove);
    tool->OnIdlePositionChange.RemoveListener(this, &InteractionToolController::OnIdlePositionChange);
    tool->OnStopMoving.RemoveListener(this, &InteractionToolController::OnStopMoving);
    tool->OnStartInteraction.RemoveListener(this, &InteractionToolController::OnStartInteraction);
    tool->OnStopInteraction.RemoveListener(this, &InteractionToolController::OnStopInteraction);
}

void InteractionToolController::LateUpdate() {
    InteractionTool* tool = boundTool.Get();
    if (!tool || !tool->InteractionToolSettings()) return;
    // Smoothing times and speeds come from the tool's behaviour settings; the scale below comes
    // from the pose settings and is applied without smoothing.
    const InteractionToolBehaviourSettings& s = *tool->InteractionToolSettings();
    Engine::Transform* self = GetTransform();
    self->SetPosition(Plinth::SmoothDamp(self->position(), targetPosition, movingVelocity, s.movementSmoothTime,
                                         s.movementMaxSpeed, Engine::Time::deltaTime()));
    self->localRotation = Smoothed(self->localRotation, targetRotation, rotationVelocity, s.rotationSmoothTime,
                                   s.rotationMaxSpeed);
    if (Engine::Transform* pivot = InteractRotationPivot.Get())
        pivot->localRotation = Smoothed(pivot->localRotation, pivotTargetRotation, pivotRotationVelocity,
                                        s.rotationSmoothTime, s.rotationMaxSpeed);
    self->localScale = glm::vec3(Pose().Scale());
}

void InteractionToolController::OnStartMove() {
    Play(StartMoveParticles);
    Play(MoveParticles);
}

void InteractionToolController::OnStopMoving() {
    StopEmitting(MoveParticles);
    StopEmitting(StopMoveParticles);
}

void InteractionToolController::OnMove() {
    InteractionTool* tool = boundTool.Get();
    if (!tool) return;
    targetPosition = tool->ToolTargetPosition;
    const InteractionToolPositionSettings& pose = Pose();
    // Without facing, only the position follows, and the rotation stays with the pose the
    // interaction handlers chose.
    if (!pose.FaceInteractionObject()) return;
    const glm::vec3 normal = tool->SnapHit.normal;
    // The limit is on the squared length, so normals shorter than 1e-6 count as missing;
    // normalising a zero one would give NaN.
    if (!tool->IsOnTarget || glm::dot(normal, normal) < 1e-12f) {
        targetRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // Looks against the normal, into the surface: a normal of (0, 0, -1) gives the direction (0,
    // 0, 1), which with up (0, 1, 0) is no rotation.
    const glm::quat look = glm::quatLookAtLH(-glm::normalize(normal), glm::normalize(pose.HintUpVector()));
    glm::vec3 euler = Engine::QuatToEuler(look);
    // fmod keeps the sign, so negative angles are lifted by 360 before the factor applies: -30
    // becomes 330, and a factor of 0.5 then gives 165, not -15. A factor of 0 holds that axis at
    // zero.
    for (int i = 0; i < 3; ++i) {
        euler[i] = std::fmod(euler[i], 360.0f);
        if (euler[i] < 0.0f) euler[i] += 360.0f;
        euler[i] *= pose.TrackAxes()[i];
    }
    targetRotation = Engine::EulerToQuat(euler);
}

void InteractionToolController::OnIdlePositionChange() {
    if (InteractionTool* tool = boundTool.Get()) targetPosition = tool->ToolTargetPosition;
}

void InteractionToolController::OnStartInteraction() {
    const InteractionToolPositionSettings& pose = Pose();
    const glm::quat interaction = Engine::EulerToQuat(pose.InteractionRotation());
    // With facing on and no pivot neither branch runs, because OnMove sets this transform's
    // rotation then.
    if (InteractRotationPivot)
        pivotTargetRotation = interaction;
    else if (!pose.FaceInteractionObject())
        targetRotation = interaction;
    if (InteractionAnimator) InteractionAnimator->SetBool(InteractingFlag, true);
    Play(StartInteractionParticles);
    Play(InteractionParticles);
}

void InteractionToolController::OnStopInteraction() {
    StopEmitting(InteractionParticles);
    Play(StopInteractionParticles);
    if (InteractionAnimator) InteractionAnimator->SetBool(InteractingFlag, false);
    const glm::quat idle = Engine::EulerToQuat(Pose().IdleRotation());
    // With a pivot, this transform also returns to no rotation, dropping the last facing until
    // OnMove sets a new one.
    if (InteractRotationPivot) {
        pivotTargetRotation = idle;
        targetRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        targetRotation = idle;
    }
}

}  // namespace Marlow::Trellis::InteractionTool
