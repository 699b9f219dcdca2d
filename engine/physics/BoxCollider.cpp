/*
 * Answers a box collider's queries from the entity's transform as it stands at the call. WorldBox
 * builds an oriented box for bounds, ClosestPoint and SphereCast, while Raycast moves the ray into
 * local space instead. Both casts first reject by a surrounding sphere and fill hit only on
 * success.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }
glm::vec3 ApplyDir(const glm::mat4& m, const glm::vec3& d) { return glm::vec3(m * glm::vec4(d, 0.0f)); }

}  // namespace

Geometry::OrientedBox BoxCollider::WorldBox() const {
    glm::mat4 m = GetTransform()->localToWorldMatrix();
    Geometry::OrientedBox box;
    box.center = Apply(m, center);
    for (int i = 0; i < 3; ++i) {
        // A matrix column is the local axis in world space, with the scale as its length. Size 3
        // under a scale of 2 gives a half size of 3.
        glm::vec3 axis(m[i]);
        float len = glm::length(axis);
        // An axis scaled to nothing can't be normalised, so a unit axis stands in, with a half
        // size of nearly zero.
        box.axis[i] = len > 1e-12f ? axis / len : glm::vec3(i == 0, i == 1, i == 2);
        box.half[i] = std::abs(size[i]) * 0.5f * len;
    }
    return box;
}

Bounds BoxCollider::bounds() const {
    Geometry::OrientedBox box = WorldBox();
    glm::vec3 e(0.0f);
    // Sums what each box axis adds to each world axis. A box of half size 1 turned 45 degrees
    // about z reaches 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) e += glm::abs(box.axis[i]) * box.half[i];
    Bounds b;
    b.center = box.center;
    b.extents = e;
    return b;
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& point) const {
    return Geometry::ClosestPointOnBox(point, WorldBox());
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // In the box's local space the box is axis-aligned and the ray parameter stays the world distance.
    glm::mat4 m = GetTransform()->localToWorldMatrix();
    glm::vec3 half = glm::abs(size) * 0.5f;
    float reach = 0.0f;  // a sphere around the box in world space
    // The sum of the scaled half sizes is at least the distance from centre to corner, so this
    // early test can't reject a real hit.
    for (int i = 0; i < 3; ++i) reach += glm::length(glm::vec3(m[i])) * half[i];
    if (!Geometry::RayMayReachSphere(ray.origin, ray.direction, Apply(m, center), reach, maxDistance)) return false;
    glm::mat4 inv = glm::inverse(m);
    // The local direction must stay unnormalised; otherwise t would be a local length and the
    // maxDistance test would be wrong under scale.
    glm::vec3 o = Apply(inv, ray.origin), d = ApplyDir(inv, ray.direction);
    float t;
    glm::vec3 n;
    if (!Geometry::RayAabb(o, d, center - half, center + half, t, n) || t > maxDistance) return false;
    hit = RaycastHit{};
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    // The inverse transpose keeps the normal perpendicular to its face under non-uniform scale.
    hit.normal = glm::normalize(glm::vec3(glm::transpose(inv) * glm::vec4(n, 0.0f)));
    hit.collider.Reset(const_cast<BoxCollider*>(this));
    return true;
}

bool BoxCollider::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const {
    Geometry::OrientedBox box = WorldBox();
    float reach = glm::length(box.half) + radius;
    if (!Geometry::RayMayReachSphere(ray.origin, ray.direction, box.center, reach, maxDistance)) return false;
    float t;
    glm::vec3 p;
    if (!Geometry::SphereCastBox(ray.origin, ray.direction, radius, box, t, p) || t > maxDistance) return false;
    hit = RaycastHit{};
    hit.distance = t;
    hit.point = p;
    glm::vec3 away = ray.GetPoint(t) - p;
    // With a radius near zero the centre lies on the contact point and gives no direction, so the
    // normal faces back along the ray.
    hit.normal = glm::length(away) > 1e-9f ? glm::normalize(away) : -ray.direction;
    hit.collider.Reset(const_cast<BoxCollider*>(this));
    return true;
}

}  // namespace Engine
