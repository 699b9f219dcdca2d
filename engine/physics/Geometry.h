#pragma once
// Primitive intersection and distance tests the colliders are built from. Directions of rays are unit
// length unless a function says otherwise; t values are distances along the ray.
#include <glm/glm.hpp>

namespace Engine::Geometry {

// A box in world space: centre, three unit axes and the half size along each.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.0f};
    glm::vec3 Corner(int i) const;  // i in 0..7
};

struct Triangle {
    glm::vec3 a, b, c;
};

// Cheap rejection: false when the ray cannot come within `radius` of `center` before maxDistance.
inline bool RayMayReachSphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float radius,
                              float maxDistance) {
    glm::vec3 v = center - origin;
    float along = glm::dot(v, dir);
    if (along < -radius || along - radius > maxDistance) return false;
    return glm::dot(v, v) - along * along <= radius * radius;
}

// Ray against an axis-aligned box; the direction need not be unit length. Finds the entry parameter
// and the face normal there. A ray starting inside finds nothing.
bool RayAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& min, const glm::vec3& max, float& tEnter,
             glm::vec3& normal);
// Ray against a sphere; a ray starting inside finds nothing.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float radius, float& t);
// Ray against the front side of a triangle (clockwise seen from the front, like the engine's meshes).
// The direction need not be unit length; u, v are the weights of b and c.
bool RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const Triangle& tri, float& t, float& u, float& v);
// Ray against a capsule (segment p-q swept by a radius); a ray starting inside finds nothing.
bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& p, const glm::vec3& q, float radius,
                float& t);

glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const Triangle& tri);
glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// Points inside the box are their own closest point.
glm::vec3 ClosestPointOnBox(const glm::vec3& p, const OrientedBox& box);
glm::vec3 ClosestPointOnBoxSurface(const glm::vec3& p, const OrientedBox& box);

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);
bool SphereOverlapsBox(const glm::vec3& center, float radius, const OrientedBox& box);
bool SphereOverlapsTriangle(const glm::vec3& center, float radius, const Triangle& tri);
bool TriangleOverlapsBox(const Triangle& tri, const OrientedBox& box);
bool TrianglesOverlap(const Triangle& a, const Triangle& b);

// A sphere of `radius` moved along the ray: the first distance at which it touches the shape, and the
// contact point. A sphere that already touches at the start finds nothing.
bool SphereCastBox(const glm::vec3& origin, const glm::vec3& dir, float radius, const OrientedBox& box, float& t,
                   glm::vec3& point);
bool SphereCastTriangle(const glm::vec3& origin, const glm::vec3& dir, float radius, const Triangle& tri, float& t,
                        glm::vec3& point);

}  // namespace Engine::Geometry
