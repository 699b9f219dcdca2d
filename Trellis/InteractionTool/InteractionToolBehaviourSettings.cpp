/*
 * Loads an interaction tool's behaviour settings from JSON and reports values outside the allowed
 * ranges. Read copies the fields into the members first and checks the members afterwards, so the
 * checks judge the values the object ends up with. Two helpers hold the repeated rules, one for
 * amounts and one for directions, and both name the field in their message.
 */
#include "Trellis/InteractionTool/InteractionToolBehaviourSettings.h"

#include <cmath>
#include <string>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::InteractionTool {

namespace {

// The finite test is needed beside the comparison: NaN < 0 is false and infinity is above 0, so
// both would pass it alone. Zero passes, -0.1 is refused.
void RequireNonNegative(const Engine::JsonReader& json, const char* field, float value) {
    if (!std::isfinite(value) || value < 0.0f)
        json.FailWith(std::string(field) + " must be a finite number of 0 or more, not " + std::to_string(value));
}

// Components are tested first because a NaN length would compare false against the limit and slip
// through. No unit length is asked for: (0, -2, 0) passes and stays unnormalised, (0, 1e-7, 0) is
// refused.
void RequireDirection(const Engine::JsonReader& json, const char* field, const glm::vec3& value) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(value[i])) json.FailWith(std::string(field) + " needs finite numbers");
    if (glm::length(value) < 1e-6f) json.FailWith(std::string(field) + " must not be the zero vector");
}

}  // namespace

void InteractionToolBehaviourSettings::Read(const Engine::JsonReader& json) {
    json.Get("movingPlane", movingPlane);
    json.Get("movingPlaneCameraDistance", movingPlaneCameraDistance);
    json.Get("movingPlaneTableHeight", movingPlaneTableHeight);
    json.Get("customMovingPlaneNormal", customMovingPlaneNormal);
    json.Get("customMovingPlanePoint", customMovingPlanePoint);
    json.Get("useSphereCast", useSphereCast);
    json.Get("sphereCastRadius", sphereCastRadius);
    json.Get("objectInteraction", objectInteraction);
    json.Get("snapLayer", snapLayer);
    json.Get("customSnapRay", customSnapRay);
    json.Get("customSnapRayDirection", customSnapRayDirection);
    json.Get("customOffset", customOffset);
    json.Get("customOffsetDirection", customOffsetDirection);
    json.Get("snapOffset", snapOffset);
    json.Get("interactionLayer", interactionLayer);
    json.Get("customInteractionRay", customInteractionRay);
    json.Get("customInteractionRayDirection", customInteractionRayDirection);
    json.Get("interactionStartDelay", interactionStartDelay);
    json.Get("interactionStopDelay", interactionStopDelay);
    json.Get("movementSmoothTime", movementSmoothTime);
    json.Get("movementMaxSpeed", movementMaxSpeed);
    json.Get("rotationSmoothTime", rotationSmoothTime);
    json.Get("rotationMaxSpeed", rotationMaxSpeed);
    json.Get("getAllInteractionHits", getAllInteractionHits);

    // These may be negative, so a table height of -0.5 passes.
    if (!std::isfinite(movingPlaneCameraDistance) || !std::isfinite(movingPlaneTableHeight) || !std::isfinite(snapOffset))
        json.FailWith("plane distances and the snap offset must be finite numbers");
    // The origin is a valid point, so a zero vector passes here, unlike for the directions.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(customMovingPlanePoint[i])) json.FailWith("customMovingPlanePoint needs finite numbers");
    // Directions are checked even when their custom flag or plane type is not in use.
    RequireDirection(json, "customMovingPlaneNormal", customMovingPlaneNormal);
    RequireDirection(json, "customSnapRayDirection", customSnapRayDirection);
    RequireDirection(json, "customOffsetDirection", customOffsetDirection);
    RequireDirection(json, "customInteractionRayDirection", customInteractionRayDirection);
    RequireNonNegative(json, "sphereCastRadius", sphereCastRadius);
    RequireNonNegative(json, "interactionStartDelay", interactionStartDelay);
    RequireNonNegative(json, "interactionStopDelay", interactionStopDelay);
    RequireNonNegative(json, "movementSmoothTime", movementSmoothTime);
    // Infinity is refused here too, so a practically unlimited speed has to be written as a large
    // finite number.
    RequireNonNegative(json, "movementMaxSpeed", movementMaxSpeed);
    RequireNonNegative(json, "rotationSmoothTime", rotationSmoothTime);
    RequireNonNegative(json, "rotationMaxSpeed", rotationMaxSpeed);
}

}  // namespace Marlow::Trellis::InteractionTool
