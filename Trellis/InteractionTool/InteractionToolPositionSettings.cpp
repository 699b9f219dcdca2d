/*
 * Loads a tool's pose settings, then checks the members and reports numbers that are not finite, a
 * negative scale or an up hint without a direction.
 */
#include "Trellis/InteractionTool/InteractionToolPositionSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::InteractionTool {

namespace {

template <int N>
bool Finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

void InteractionToolPositionSettings::Read(const Engine::JsonReader& json) {
    json.Get("idlePosition", idlePosition);
    json.Get("fingerOffset", fingerOffset);
    json.Get("scale", scale);
    json.Get("idleRotation", idleRotation);
    json.Get("interactionRotation", interactionRotation);
    json.Get("faceInteractionObject", faceInteractionObject);
    json.Get("hintUpVector", hintUpVector);
    json.Get("trackAxes", trackAxes);
    if (!Finite(idlePosition) || !Finite(fingerOffset) || !Finite(idleRotation) || !Finite(interactionRotation) ||
        !Finite(trackAxes))
        json.FailWith("positions, rotations and trackAxes need finite numbers");
    // Zero is accepted and is also the default scale.
    if (!std::isfinite(scale) || scale < 0.0f) json.FailWith("scale must be a finite number of 0 or more");
    // The controller normalises this vector to build the facing rotation, and a zero length would
    // turn that into NaN.
    if (!Finite(hintUpVector) || glm::length(hintUpVector) < 1e-6f)
        json.FailWith("hintUpVector must be a finite, non-zero direction");
}

}  // namespace Marlow::Trellis::InteractionTool
