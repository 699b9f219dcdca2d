#pragma once
// Critically damped smoothing of a value towards a target (a spring that neither oscillates nor
// overshoots), one step of deltaTime per call. `currentVelocity` is the caller's state between calls.
#include <limits>

#include <glm/glm.hpp>

namespace Marlow::Plinth {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 1.0f / 60.0f);

// The same for a point: the speed limit holds for the whole move, not per axis, and the point never
// passes the target.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity, float smoothTime,
                     float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 1.0f / 60.0f);

}  // namespace Marlow::Plinth
