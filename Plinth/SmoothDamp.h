#pragma once
// Critically damped smoothing of a value towards a target (a spring that neither oscillates nor
// overshoots), one step of deltaTime per call. `currentVelocity` is the caller's state between calls.
#include <limits>

namespace Marlow::Plinth {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 1.0f / 60.0f);

}  // namespace Marlow::Plinth
