/*
 * Turns a rotation towards a target by damping its four components separately and rescaling the
 * result to unit length.
 */
#include "Plinth/QuaternionExtensions.h"

#include "Plinth/SmoothDamp.h"

namespace Marlow::Plinth::QuaternionExtensions {

glm::quat SmoothDamp(const glm::quat& rot, glm::quat target, glm::quat& deriv, float smoothTime, float maxSpeed,
                     float deltaTime) {
    // A quaternion and its negation are the same rotation, so a dot product of -0.9 becomes 0.9
    // and the turn takes the shorter way.
    if (glm::dot(rot, target) <= 0.0f) target = -target;
    glm::vec4 result;
    for (int i = 0; i < 4; ++i)
        result[i] = Plinth::SmoothDamp(rot[i], target[i], deriv[i], smoothTime, maxSpeed, deltaTime);
    const float length = glm::length(result);
    result = length > 1e-5f ? result / length : glm::vec4(0.0f);
    glm::quat smoothed;
    for (int i = 0; i < 4; ++i) smoothed[i] = result[i];  // same component order as rot[i]
    const float frameTime = Engine::Time::deltaTime();
    if (frameTime != 0.0f)
        for (int i = 0; i < 4; ++i) deriv[i] = (smoothed[i] - rot[i]) / frameTime;
    return smoothed;
}

}  // namespace Marlow::Plinth::QuaternionExtensions
