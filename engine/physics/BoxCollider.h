#pragma once
// BoxCollider: a box of `size` around `center`, both in the entity's local space.
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Shape shape() const override { return Shape::Box; }
    Bounds bounds() const override;
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const override;

    // The box in world space (scale folded into the half sizes).
    Geometry::OrientedBox WorldBox() const;
};

}  // namespace Engine
