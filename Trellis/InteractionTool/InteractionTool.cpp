/*
 * Turns finger input into a target point, hits and interaction state, and announces changes
 * through events. Awake picks the behaviour settings, and without them Update does nothing. While
 * idle, Update keeps the target at the idle position. While moving, it projects the pointer onto
 * the moving plane, optionally snaps the target to a surface, casts for something to interact
 * with, and then advances the two timers. Lifting the finger or disabling the tool during a move
 * ends it through StopTool, which raises the closing events.
 */
#include "Trellis/InteractionTool/InteractionTool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "Plinth/SafeArea/SafeAreaInput.h"

namespace Marlow::Trellis::InteractionTool {

namespace {

// In pixels; multiplying a position given as a fraction of the screen by this yields a screen
// point.
glm::vec2 ScreenSize() { return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())}; }

}  // namespace

// The tool's own asset is used only when the flag is on and the asset is set; otherwise the global
// one is taken.
void InteractionTool::Awake() {
    if (useCustomToolBehaviourSettings && interactionToolSettings)
        chosenSettings = interactionToolSettings;
    else
        chosenSettings.Reset(InteractionToolBehaviourSettings::GlobalInstance());
    if (!chosenSettings)
        Engine::Log::Error("InteractionTool '" + GetName() +
                               "' has no behaviour settings: give it its own or add Resources/" +
                               InteractionToolBehaviourSettings::GetAssetName() + ".json; it stays idle.",
                           this);
}

// Timers use 0 for "not timing", so a timer started at time 0 is kept just above it.
float InteractionTool::Now() { return std::max(static_cast<float>(Engine::Time::time()), 1e-6f); }

void InteractionTool::ResetTool() {
    IsMoving = false;
    IsOnTarget = false;
    IsInteracting = false;
    interactionStartTime = 0.0f;
    interactionStopTime = 0.0f;
}

Engine::Plane InteractionTool::GetMovingPlane() const {
    const InteractionToolBehaviourSettings* s = InteractionToolSettings();
    if (!s) return {};
    switch (s->movingPlane) {
        case MovingPlaneType::Table:
            // The plane is horizontal: a height of 0.8 gives the plane y = 0.8.
            return Engine::Plane({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f, 1.0f, 0.0f) * s->movingPlaneTableHeight);
        case MovingPlaneType::Custom:
            return Engine::Plane(s->customMovingPlaneNormal, s->customMovingPlanePoint);
        case MovingPlaneType::Camera:
            if (Engine::Camera* camera = mainCamera.Get()) {
                const glm::vec3 forward = camera->GetTransform()->forward();
                // The normal points back at the camera. For a camera at the origin looking along
                // (0, 0, 1) with distance 5, the plane passes through (0, 0, 5) with normal (0, 0,
                // -1).
                return Engine::Plane(-forward, camera->GetTransform()->position() + forward * s->movingPlaneCameraDistance);
            }
            return {};
    }
    return {};
}

// Looks the main camera up again whenever the reference is empty, so a camera that appears later
// is picked up. The warning is logged once, since this is asked every frame.
bool InteractionTool::HasCamera() {
    if (!mainCamera) mainCamera.Reset(Engine::Camera::main());
    if (mainCamera) return true;
    if (!warnedNoCamera)
        Engine::Log::Warning("InteractionTool '" + GetName() + "' finds no main camera; it stays where it is.", this);
    warnedNoCamera = true;
    return false;
}

// On a miss it returns false and leaves point untouched, so callers choose their own fallback.
bool InteractionTool::PlanePoint(const Engine::Ray& ray, glm::vec3& point) const {
    float enter = 0.0f;
    if (!GetMovingPlane().Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

void InteractionTool::SetIdlePosition() {
    if (!HasCamera()) return;
    const InteractionToolPositionSettings* position = Settings();
    const glm::vec2 idle = position ? position->IdlePosition() : glm::vec2(0.0f);
    // An idle position of (0.5, 0.25) on a 1080 by 1920 screen becomes the screen point (540,
    // 480).
    const Engine::Ray ray = mainCamera->ScreenPointToRay(idle * ScreenSize());
    glm::vec3 point{0.0f};
    ToolTargetPosition = PlanePoint(ray, point) ? point : glm::vec3(0.0f);
    // Raised on every idle Update, even if the point is the same. StopTool calls this while
    // IsMoving is still true, so the event stays silent there.
    if (!IsMoving) OnIdlePositionChange.Invoke();
}

void InteractionTool::OnEnable() {
    mainCamera.Reset(Engine::Camera::main());
    // Clears state left from an earlier enabling without raising events, so the tool starts idle.
    ResetTool();
    if (chosenSettings) SetIdlePosition();
}

void InteractionTool::OnDisable() {
    if (IsMoving) StopTool();
}

// The idle target is set first, so OnMove handlers already read the resting point. Each flag is
// cleared before its own event, and the events run from the innermost state outwards: interaction,
// target, moving.
void InteractionTool::StopTool() {
    SetIdlePosition();
    OnMove.Invoke();
    if (IsInteracting) {
        IsInteracting = false;
        interactionStartTime = 0.0f;
        interactionStopTime = 0.0f;
        OnStopInteraction.Invoke();
    }
    if (IsOnTarget) {
        IsOnTarget = false;
        OnExitTarget.Invoke();
    }
    IsMoving = false;
    OnStopMoving.Invoke();
}

// The thin ray goes first, so an exact hit wins over the wider sphere. The settings are
// dereferenced without a check; Update returns early when there are none.
bool InteractionTool::Cast(const Engine::Ray& ray, int layerMask, Engine::RaycastHit& hit) const {
    if (Engine::Physics::Raycast(ray, hit, Engine::Physics::Infinity, layerMask)) return true;
    const InteractionToolBehaviourSettings& s = *InteractionToolSettings();
    return s.useSphereCast &&
           Engine::Physics::SphereCast(ray, s.sphereCastRadius, hit, Engine::Physics::Infinity, layerMask);
}

// Unlike Cast, this uses one shape only: the sphere replaces the ray when sphere casting is on.
void InteractionTool::CollectAllHits(const Engine::Ray& ray) {
    const InteractionToolBehaviourSettings& s = *InteractionToolSettings();
    InteractionHits = s.useSphereCast
                          ? Engine::Physics::SphereCastAll(ray, s.sphereCastRadius, Engine::Physics::Infinity, s.interactionLayer)
                          : Engine::Physics::RaycastAll(ray, Engine::Physics::Infinity, s.interactionLayer);
}

void InteractionTool::Update() {
    if (!chosenSettings) return;
    const InteractionToolBehaviourSettings& s = *chosenSettings;
    auto* input = Plinth::SafeArea::SafeAreaInput::Instance();
    if (!input) {
        if (!warnedNoInput)
            Engine::Log::Error("InteractionTool '" + GetName() + "' needs the SafeAreaInput made at start-up.", this);
        warnedNoInput = true;
        return;
    }

    // Lifting the finger stops the tool wherever it is lifted, also outside the safe area, so the tool
    // never keeps moving after the finger is gone.
    if (Engine::Input::GetMouseButtonUp(0) && IsMoving) {
        StopTool();
        return;
    }
    // There is no return here: the frame that starts the move also computes the first target and
    // hits.
    if (!IsMoving && input->MouseDown(true)) {
        IsMoving = true;
        OnStartMoving.Invoke();
    }
    if (!IsMoving) {
        // Recomputed each frame, so the resting point follows a moving camera or a changed screen
        // size.
        SetIdlePosition();
        return;
    }
    if (!HasCamera()) return;

    const InteractionToolPositionSettings* position = Settings();
    const glm::vec2 offset = position ? position->FingerOffset() : glm::vec2(0.0f);
    const glm::vec3 pointer = input->MousePosition();
    // The offset is a fraction of the screen: (0, 0.1) on a screen 1920 pixels high shifts the
    // point by 192 pixels.
    const Engine::Ray cameraRay = mainCamera->ScreenPointToRay(glm::vec2(pointer) + offset * ScreenSize());
    glm::vec3 onPlane;
    // When the ray misses the plane, the tool keeps its last target.
    if (PlanePoint(cameraRay, onPlane)) ToolTargetPosition = onPlane;

    if (s.objectInteraction == ObjectInteractionType::SnapToObject) {
        const Engine::Ray snapRay = s.customSnapRay ? Engine::Ray(ToolTargetPosition, s.customSnapRayDirection) : cameraRay;
        Engine::RaycastHit hit;
        if (Cast(snapRay, s.snapLayer, hit)) {
            // With snapOffset 0.1 and a surface normal of (0, 1, 0), the target lands 0.1 above
            // the hit point.
            ToolTargetPosition = hit.point + s.snapOffset * (s.customOffset ? s.customOffsetDirection : hit.normal);
            SnapHit = hit;
        } else {
            // Emptied so handlers do not read the surface of an earlier frame.
            SnapHit = Engine::RaycastHit{};
        }
    }

    // Built after snapping, so a custom ray starts from the snapped target; the camera ray is
    // unaffected by the snap.
    const Engine::Ray interactionRay =
        s.customInteractionRay ? Engine::Ray(ToolTargetPosition, s.customInteractionRayDirection) : cameraRay;
    Engine::RaycastHit hit;
    bool onTarget = Cast(interactionRay, s.interactionLayer, hit);
    if (s.getAllInteractionHits) {
        CollectAllHits(interactionRay);
        // The full list overrides the single cast's answer, while InteractionHit still comes from
        // that single cast.
        onTarget = !InteractionHits.empty();
    }
    InteractionHit = hit;
    // Handlers see this frame's target and hits, but IsOnTarget and IsInteracting still hold the
    // previous values.
    OnMove.Invoke();

    if (onTarget && !IsOnTarget) {
        IsOnTarget = true;
        OnEnterTarget.Invoke();
    }
    const float now = Now();
    if (!onTarget) {
        // Leaving the target discards the dwell so far, so the start delay has to be spent on
        // target without a break.
        interactionStartTime = 0.0f;
        if (IsInteracting) {
            if (interactionStopTime == 0.0f) interactionStopTime = now;
            // The comparison is strict: with a delay of 0.5 and the target lost at 10.0, the tool
            // still interacts at 10.5 and stops on a later frame. Even a delay of 0 needs a second
            // frame off target, because the first one measures 0.
            if (now - interactionStopTime > s.interactionStopDelay) {
                IsInteracting = false;
                OnStopInteraction.Invoke();
            }
        }
    } else {
        // Coming back within the stop delay cancels the pending stop, so the interaction continues
        // without new stop and start events.
        interactionStopTime = 0.0f;
        if (!IsInteracting) {
            if (interactionStartTime == 0.0f) interactionStartTime = now;
            if (now - interactionStartTime > s.interactionStartDelay) {
                IsInteracting = true;
                OnStartInteraction.Invoke();
            }
        }
    }
    // Also fires in the frame that raised OnStartInteraction. While the stop timer runs it pauses,
    // although IsInteracting is still true.
    if (IsInteracting && interactionStopTime == 0.0f) OnInteract.Invoke();
    // Leaving the target is announced at once, without the stop delay. With a delay of 0 or more,
    // OnExitTarget therefore comes before OnStopInteraction here, the reverse of the order in
    // StopTool.
    if (IsOnTarget && !onTarget) {
        IsOnTarget = false;
        OnExitTarget.Invoke();
    }
}

}  // namespace Marlow::Trellis::InteractionTool
