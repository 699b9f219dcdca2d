#pragma once
// Smooth rotation towards a target, component by component with critically damped smoothing.
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"

namespace Marlow::Plinth::QuaternionExtensions {

// One step from rot towards target (the nearer of its two equal forms); `deriv` is the caller's state,
// set to this step's change per frame time. The result is normalised (all zeros when degenerate).
// While the frame time is zero (a paused game) `deriv` is kept, so it never becomes NaN.
glm::quat SmoothDamp(const glm::quat& rot, glm::quat target, glm::quat& deriv, float smoothTime,
                     float maxSpeed = std::numeric_limits<float>::infinity(),
                     float deltaTime = Engine::Time::deltaTime());

}  // namespace Marlow::Plinth::QuaternionExtensions
