/*
 * Eases a value towards a target like a critically damped spring, in a scalar and a vector form.
 * The caller keeps currentVelocity between calls and passes it back each step, as it carries the
 * motion on.
 */
#include "Plinth/SmoothDamp.h"

#include <algorithm>

namespace Marlow::Plinth {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps the division below from reaching zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // exp(-omega * dt) by its Taylor-fitted approximation.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance that drives the motion: maxSpeed 5 and smoothTime 0.5 allow 2.5 units.
    // The target is then moved to match, which is why goal keeps the real one.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.1 and no effective speed limit: decay
    // is about 0.819, temp -2, the velocity about 3.28 and the output about 0.17.
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        currentVelocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Scales the whole vector rather than clamping each axis, so the direction is kept.
    if (length > maxChange && length > 0.0f) change *= maxChange / length;
    const glm::vec3 limitedTarget = current - change;
    const glm::vec3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    glm::vec3 output = limitedTarget + (change + temp) * decay;
    // Never overshoot: past the target along the direction of travel means at the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace Marlow::Plinth
