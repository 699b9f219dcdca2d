/*
 * Mixes two poses, with position and lens values changing linearly and rotation along an arc.
 */
#include "engine/vcam/CameraPose.h"

namespace Engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, t);
    // q and -q are the same rotation; a negative dot product means the long way round, so one is
    // negated.
    glm::quat to = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
    out.rotation = glm::normalize(glm::slerp(a.rotation, to, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    out.orthographicSize = a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t;
    return out;
}

}  // namespace Engine
