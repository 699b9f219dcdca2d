#pragma once
// ConstantForwardMovement: on the runner. While running it moves forward (+z) at ForwardMovementSpeed
// and sideways towards where the player steered, never beyond the path's half-width, and keeps the
// runner on the path's surface: a sphere of PlayerRadius cast down onto PathMask finds the ground. In a
// frame without ground ahead the runner does not move.
//
// Steering comes from MouseDeltaInput (a drag across the whole screen is HorizontalMovementSpeed units)
// and from MoveHorizontal; the sideways position follows with critically damped smoothing.
// It starts, finishes and resets with the RunnerController's OnStartRun, OnFinishRun and OnReset; reset
// puts the runner at the world origin.
#include "Trellis/Runner/MouseDeltaInput.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"

namespace Marlow::Trellis::Runner {

class ConstantForwardMovement : public Engine::Component {
public:
    Engine::Ref<Runner::RunnerController> RunnerController;
    Engine::Ref<Runner::MouseDeltaInput> MouseDeltaInput;
    int PathMask = Engine::LayerMasks::DefaultRaycastLayers;
    float PathWidth = 4.0f;
    float ForwardMovementSpeed = 6.0f;
    float HorizontalMovementSpeed = 8.0f;
    float HorizontalMovementSmoothing = 0.08f;
    float PlayerRadius = 0.4f;

    void StartRun();
    void FinishRun();
    void ResetMovement();
    void MoveHorizontal(float distance);

    bool IsRunning() const { return isRunning; }
    float TargetHorizontal() const { return targetHorizontal; }
    float CurrentHorizontal() const { return currentHorizontal; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float ClampToPath(float x) const;

    float targetHorizontal = 0.0f;
    float currentHorizontal = 0.0f;
    float horizontalSpeed = 0.0f;
    bool isRunning = false;
    Engine::Ref<Runner::RunnerController> subscribedTo;
};

}  // namespace Marlow::Trellis::Runner
