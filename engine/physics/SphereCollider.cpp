/*
 * Answers bounds, closest-point, ray and sphere-cast queries from a world centre and radius worked
 * out from the transform on each call, so a moved or rescaled entity needs no refresh here. Both
 * casts write the hit only on success; a miss leaves the caller's hit as it was.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 SphereCollider::WorldCenter() const { return GetTransform()->TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    glm::vec3 s = glm::abs(GetTransform()->lossyScale());
    // Absolute values keep a mirrored scale from giving a negative radius: radius 0.5 under scale
    // (1, -3, 2) gives 1.5.
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
    Bounds b;
    b.center = WorldCenter();
    b.extents = glm::vec3(WorldRadius());
    return b;
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 c = WorldCenter();
    float r = WorldRadius();
    glm::vec3 d = point - c;
    float len = glm::length(d);
    return len <= r ? point : c + d * (r / len);
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    glm::vec3 c = WorldCenter();
    float t;
    if (!Geometry::RaySphere(ray.origin, ray.direction, c, WorldRadius(), t) || t > maxDistance) return false;
    hit = RaycastHit{};
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    hit.collider.Reset(const_cast<SphereCollider*>(this));
    return true;
}

bool SphereCollider::SphereCast(const Ray& ray, float castRadius, RaycastHit& hit, float maxDistance) const {
    glm::vec3 c = WorldCenter();
    float r = WorldRadius();
    float t;
    if (!Geometry::RaySphere(ray.origin, ray.direction, c, r + castRadius, t) || t > maxDistance) return false;
    hit = RaycastHit{};
    hit.distance = t;
    hit.normal = glm::normalize(ray.GetPoint(t) - c);
    // The cast sphere's centre stops at r + castRadius from c, so the contact lies back on this
    // surface: with r 1 and castRadius 0.5, at 1 rather than 1.5.
    hit.point = c + hit.normal * r;
    hit.collider.Reset(const_cast<SphereCollider*>(this));
    return true;
}

}  // namespace Engine
