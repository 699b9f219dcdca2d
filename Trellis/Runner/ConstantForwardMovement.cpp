/*
 * Moves the runner frame by frame while a run is on. The controller's events switch isRunning and
 * reset the state. Steering changes only targetHorizontal; Update lets currentHorizontal follow
 * it, advances z and takes the height from the ground under the new spot.
 */
#include "Trellis/Runner/ConstantForwardMovement.h"

#include <algorithm>
#include <limits>

#include "Plinth/SmoothDamp.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Marlow::Trellis::Runner {

namespace {
// The ground is looked for from this height, down through twice of it.
constexpr float CastHeight = 100.0f;
constexpr float CastLength = 200.0f;
}  // namespace

void ConstantForwardMovement::OnEnable() {
    Runner::RunnerController* controller = RunnerController.Get();
    if (!controller) {
        Engine::Log::Warning("ConstantForwardMovement on '" + GetEntity()->GetName() +
                                 "' has no RunnerController: the runner never starts.",
                             this);
        return;
    }
    controller->OnStartRun.AddListener(this, &ConstantForwardMovement::StartRun);
    controller->OnFinishRun.AddListener(this, &ConstantForwardMovement::FinishRun);
    controller->OnReset.AddListener(this, &ConstantForwardMovement::ResetMovement);
    // Kept apart from the public RunnerController, which can be changed while this is enabled;
    // OnDisable must unsubscribe from the controller that was really subscribed to.
    subscribedTo.Reset(controller);
}

void ConstantForwardMovement::OnDisable() {
    if (Runner::RunnerController* controller = subscribedTo.Get()) {
        controller->OnStartRun.RemoveListener(this, &ConstantForwardMovement::StartRun);
        controller->OnFinishRun.RemoveListener(this, &ConstantForwardMovement::FinishRun);
        controller->OnReset.RemoveListener(this, &ConstantForwardMovement::ResetMovement);
    }
    subscribedTo.Reset(nullptr);
}

void ConstantForwardMovement::StartRun() { isRunning = true; }

void ConstantForwardMovement::FinishRun() { isRunning = false; }

void ConstantForwardMovement::ResetMovement() {
    isRunning = false;
    GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    targetHorizontal = 0.0f;
    currentHorizontal = 0.0f;
    // This is the velocity the smoothing carries from frame to frame; left over, it would push the
    // runner sideways in the next run.
    horizontalSpeed = 0.0f;
}

void ConstantForwardMovement::MoveHorizontal(float distance) {
    if (!isRunning) return;
    // The stored target itself is clamped, so steering past the edge does not pile up and a move
    // back takes effect at once.
    targetHorizontal = ClampToPath(targetHorizontal + distance * HorizontalMovementSpeed);
}

float ConstantForwardMovement::ClampToPath(float x) const {
    // A negative width counts as zero, because std::clamp needs its low bound not above the high
    // one. A PathWidth of 4 allows -2 to 2.
    const float half = std::max(PathWidth, 0.0f) * 0.5f;
    return std::clamp(x, -half, half);
}

void ConstantForwardMovement::Update() {
    if (!isRunning) return;
    const float deltaTime = Engine::Time::deltaTime();
    // The delta already covers one frame, so it is not scaled by deltaTime. At speed 8 a drag of
    // 0.25 of the screen moves the target 2 units.
    if (Runner::MouseDeltaInput* input = MouseDeltaInput.Get())
        targetHorizontal = ClampToPath(targetHorizontal + input->GetDelta().x * HorizontalMovementSpeed);
    currentHorizontal = Plinth::SmoothDamp(currentHorizontal, targetHorizontal, horizontalSpeed,
                                           HorizontalMovementSmoothing, std::numeric_limits<float>::infinity(),
                                           deltaTime);
    Engine::Transform* transform = GetTransform();
    const float newZ = transform->position().z + ForwardMovementSpeed * deltaTime;
    const Engine::Ray down({currentHorizontal, CastHeight, newZ}, {0.0f, -1.0f, 0.0f});
    Engine::RaycastHit hit;
    // Without a hit z stays and the next frame tries again from there, but currentHorizontal has
    // already moved on and is taken up with the next hit. The height is that of the contact point,
    // not of the sphere's centre.
    if (Engine::Physics::SphereCast(down, PlayerRadius, hit, CastLength, PathMask))
        transform->SetPosition({currentHorizontal, hit.point.y, newZ});
}

}  // namespace Marlow::Trellis::Runner
