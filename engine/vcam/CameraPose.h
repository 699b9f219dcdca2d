#pragma once
// CameraPose: what a virtual camera gives the real camera: where it is, where it looks, and its lens.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;

    // t = 0 gives a, 1 gives b; rotation takes the shortest way.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace Engine
