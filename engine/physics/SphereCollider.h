#pragma once
// SphereCollider: a sphere of `radius` around `center` (local space). Under a non-uniform scale it stays
// a sphere, sized by the largest scale axis.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Shape shape() const override { return Shape::Sphere; }
    Bounds bounds() const override;
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const override;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace Engine
