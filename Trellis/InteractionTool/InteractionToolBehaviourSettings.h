#pragma once
// InteractionToolBehaviourSettings: how an interaction tool moves, snaps and decides that it is over
// something to act on. Loaded from "InteractionToolBehaviourSettings"; a tool may carry its own.
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "Plinth/SettingsAsset.h"
#include "Trellis/InteractionTool/MovingPlaneType.h"
#include "Trellis/InteractionTool/ObjectInteractionType.h"

namespace Marlow::Trellis::InteractionTool {

class InteractionToolBehaviourSettings : public Plinth::SettingsAsset<InteractionToolBehaviourSettings> {
public:
    MovingPlaneType movingPlane = MovingPlaneType::Table;
    float movingPlaneCameraDistance = 1.9f;
    float movingPlaneTableHeight = 1.9f;
    glm::vec3 customMovingPlaneNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 customMovingPlanePoint{0.0f};

    // Falls back to a sphere cast when a ray finds nothing.
    bool useSphereCast = true;
    float sphereCastRadius = 0.05f;

    ObjectInteractionType objectInteraction = ObjectInteractionType::StayOnMovingPlane;
    int snapLayer = Engine::LayerMasks::Everything;
    // Cast the snap ray from the point on the plane along this direction instead of from the camera.
    bool customSnapRay = false;
    glm::vec3 customSnapRayDirection{0.0f, -1.0f, 0.0f};
    // Offset a snapped position along this direction instead of along the surface normal.
    bool customOffset = false;
    glm::vec3 customOffsetDirection{0.0f, -1.0f, 0.0f};
    float snapOffset = 0.1f;

    int interactionLayer = Engine::LayerMasks::Everything;
    // Cast the interaction ray from the tool's target along this direction instead of from the camera.
    bool customInteractionRay = false;
    glm::vec3 customInteractionRayDirection{0.0f, -1.0f, 0.0f};
    float interactionStartDelay = 0.5f;  // seconds over a target before interaction starts
    float interactionStopDelay = 1.0f;   // seconds off target before it stops

    float movementSmoothTime = 0.2f;
    float movementMaxSpeed = 1.0f;
    float rotationSmoothTime = 0.2f;
    float rotationMaxSpeed = 1.0f;

    bool getAllInteractionHits = false;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::InteractionTool
