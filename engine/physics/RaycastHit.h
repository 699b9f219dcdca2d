#pragma once
// RaycastHit: what a ray or sphere cast found.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};        // world point of contact
    glm::vec3 normal{0.0f};       // world surface normal there
    float distance = 0.0f;        // along the ray from its origin
    Ref<Collider> collider;
    glm::vec2 textureCoord{0.0f}; // mesh colliders with texture coordinates only, else (0, 0)
    int triangleIndex = -1;       // mesh colliders only
    glm::vec3 barycentricCoordinate{0.0f};

    Transform* transform() const;
};

}  // namespace Engine
