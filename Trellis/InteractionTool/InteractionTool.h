#pragma once
// InteractionTool: a hand-held tool dragged across the scene with one finger. While the finger is down
// the tool's target follows it over a plane (optionally landing on the surfaces under it), and after a
// short dwell over something on the interaction layers the tool interacts with it until it has been off
// target for a while. It only computes; InteractionToolController is what the player sees.
//
// Input comes through the safe-area input (Plinth/SafeArea), so it needs SafeAreaInput made at start-up,
// and a main camera for its rays. Events carry no arguments: read the state (ToolTargetPosition,
// InteractionHit, ...) in the handler.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/physics/Plane.h"
#include "engine/physics/RaycastHit.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/InteractionTool/InteractionToolBehaviourSettings.h"
#include "Trellis/InteractionTool/InteractionToolPositionSettings.h"

namespace Engine {
class Camera;
}

namespace Marlow::Trellis::InteractionTool {

class InteractionTool : public Plinth::SettingsAwareBehaviour<InteractionToolPositionSettings> {
public:
    // A behaviour asset of this tool's own instead of the global one; read once, when the tool is made.
    bool useCustomToolBehaviourSettings = false;
    Engine::Ref<InteractionToolBehaviourSettings> interactionToolSettings;
    // The behaviour asset in use (null when neither is there, which was logged when the tool was made).
    InteractionToolBehaviourSettings* InteractionToolSettings() const { return chosenSettings.Get(); }

    Engine::Event<> OnIdlePositionChange;
    Engine::Event<> OnStartMoving;
    Engine::Event<> OnMove;
    Engine::Event<> OnStopMoving;
    Engine::Event<> OnEnterTarget;
    Engine::Event<> OnExitTarget;
    Engine::Event<> OnStartInteraction;
    Engine::Event<> OnInteract;
    Engine::Event<> OnStopInteraction;

    bool IsMoving = false;
    bool IsOnTarget = false;
    bool IsInteracting = false;
    // Game time at which the dwell (stop) timer began; 0 while it is not timing.
    float interactionStartTime = 0.0f;
    float interactionStopTime = 0.0f;
    glm::vec3 ToolTargetPosition{0.0f};
    Engine::RaycastHit SnapHit;
    Engine::RaycastHit InteractionHit;
    std::vector<Engine::RaycastHit> InteractionHits;  // filled only with getAllInteractionHits
    Engine::Ref<Engine::Camera> mainCamera;

    // Clears the moving, on-target and interacting flags and both timers (raises nothing).
    void ResetTool();
    Engine::Plane GetMovingPlane() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetIdlePosition();
    void StopTool();
    // The camera's ray through a screen point, and where it meets the moving plane.
    bool PlanePoint(const Engine::Ray& ray, glm::vec3& point) const;
    // A ray cast, then, when it misses and the settings allow, a sphere cast along the same ray.
    bool Cast(const Engine::Ray& ray, int layerMask, Engine::RaycastHit& hit) const;
    void CollectAllHits(const Engine::Ray& ray);
    bool HasCamera();
    static float Now();

    Engine::Ref<InteractionToolBehaviourSettings> chosenSettings;
    bool warnedNoCamera = false;
    bool warnedNoInput = false;
};

}  // namespace Marlow::Trellis::InteractionTool
