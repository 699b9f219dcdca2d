/*
 * Answers bounds, closest-point, ray and swept-sphere queries by walking the mesh's triangles one
 * after another. SetSharedMesh measures the local box once, and both casts use its world version
 * to reject distant rays before touching a triangle. Raycast moves the ray into local space and
 * leaves the vertices alone; ClosestPoint and SphereCast instead move each triangle into world
 * space, because lengths and spheres do not survive a non-uniform scale.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }
glm::vec3 ApplyDir(const glm::mat4& m, const glm::vec3& d) { return glm::vec3(m * glm::vec4(d, 0.0f)); }

// Each matrix column is a local axis in world space, so summing the absolute columns times the
// extents gives the world half size. A quarter turn about z makes extents (2, 1, 0) into (1, 2,
// 0).
Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    glm::vec3 c = Apply(m, local.center);
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(glm::vec3(m[i])) * local.extents[i];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> value) {
    mesh = std::move(value);
    // Reset first, so a null or empty mesh does not keep the previous mesh's box.
    localBounds = Bounds();
    if (!mesh || mesh->vertices.empty()) return;
    // Starts from a real vertex; starting from zero would stretch the box to the origin.
    glm::vec3 lo = mesh->vertices[0], hi = mesh->vertices[0];
    for (const auto& v : mesh->vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    localBounds = Bounds::FromMinMax(lo, hi);
}

// Needs a mesh and i below triangleCount(); nothing is checked here. The matrix is passed in so
// that loops fetch it once.
Geometry::Triangle MeshCollider::WorldTriangle(int i, const glm::mat4& m) const {
    const auto& v = mesh->vertices;
    const auto& t = mesh->triangles;
    return {Apply(m, v[t[3 * i]]), Apply(m, v[t[3 * i + 1]]), Apply(m, v[t[3 * i + 2]])};
}

Bounds MeshCollider::bounds() const {
    if (!mesh) return Bounds(GetTransform()->position(), glm::vec3(0.0f));
    return TransformBounds(localBounds, GetTransform()->localToWorldMatrix());
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& point) const {
    if (!mesh || mesh->triangleCount() == 0) return GetTransform()->position();
    glm::mat4 m = GetTransform()->localToWorldMatrix();
    glm::vec3 best = point;
    float bestDist = std::numeric_limits<float>::infinity();
    for (int i = 0; i < mesh->triangleCount(); ++i) {
        glm::vec3 p = Geometry::ClosestPointOnTriangle(point, WorldTriangle(i, m));
        // Squared distances order the same way as distances and save a root per triangle.
        float d = glm::dot(p - point, p - point);
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!mesh) return false;
    glm::mat4 m = GetTransform()->localToWorldMatrix();
    Bounds world = TransformBounds(localBounds, m);
    // The length of the extents is half the box diagonal, so this sphere encloses the box: extents
    // (2, 1, 2) give radius 3.
    if (!Geometry::RayMayReachSphere(ray.origin, ray.direction, world.center, glm::length(world.extents), maxDistance))
        return false;
    glm::mat4 inv = glm::inverse(m);
    // d is deliberately not normalized: t then means the same in both spaces and compares directly
    // with maxDistance. At scale 2, d has length 0.5, and a surface 3 local units away gives t =
    // 6, the world distance.
    glm::vec3 o = Apply(inv, ray.origin), d = ApplyDir(inv, ray.direction);
    const auto& v = mesh->vertices;
    const auto& tris = mesh->triangles;
    float bestT = maxDistance;
    int bestTri = -1;
    float bestU = 0, bestV = 0;
    for (int i = 0; i < mesh->triangleCount(); ++i) {
        Geometry::Triangle tri{v[tris[3 * i]], v[tris[3 * i + 1]], v[tris[3 * i + 2]]};
        float t, u, w;
        if (Geometry::RayTriangle(o, d, tri, t, u, w) && t <= bestT) {
            bestT = t;
            bestTri = i;
            bestU = u;
            bestV = w;
        }
    }
    if (bestTri < 0) return false;
    int i0 = tris[3 * bestTri], i1 = tris[3 * bestTri + 1], i2 = tris[3 * bestTri + 2];
    hit = RaycastHit{};
    hit.distance = bestT;
    hit.point = ray.GetPoint(bestT);
    glm::vec3 n = glm::cross(v[i1] - v[i0], v[i2] - v[i0]);
    // Normals go through the inverse transpose to stay perpendicular under non-uniform scale: with
    // scale (2, 1, 1), (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
    hit.normal = glm::normalize(glm::vec3(glm::transpose(inv) * glm::vec4(n, 0.0f)));
    hit.triangleIndex = bestTri;
    hit.barycentricCoordinate = glm::vec3(1.0f - bestU - bestV, bestU, bestV);
    // Without one uv per vertex, textureCoord keeps its default.
    if (mesh->uv.size() == v.size())
        hit.textureCoord = mesh->uv[i0] * hit.barycentricCoordinate.x + mesh->uv[i1] * bestU + mesh->uv[i2] * bestV;
    hit.collider.Reset(const_cast<MeshCollider*>(this));
    return true;
}

// Works in two passes: the first gives up on the whole mesh if the sphere already touches any
// triangle, the second keeps the smallest t.
bool MeshCollider::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const {
    if (!mesh) return false;
    glm::mat4 m = GetTransform()->localToWorldMatrix();
    Bounds world = TransformBounds(localBounds, m);
    if (!Geometry::RayMayReachSphere(ray.origin, ray.direction, world.center, glm::length(world.extents) + radius,
                                     maxDistance))
        return false;
    // A sphere touching the surface at the start finds nothing, as for the other shapes.
    for (int i = 0; i < mesh->triangleCount(); ++i)
        if (Geometry::SphereOverlapsTriangle(ray.origin, radius, WorldTriangle(i, m))) return false;
    float bestT = maxDistance;
    int bestTri = -1;
    glm::vec3 bestPoint(0.0f);
    for (int i = 0; i < mesh->triangleCount(); ++i) {
        float t;
        glm::vec3 p;
        if (Geometry::SphereCastTriangle(ray.origin, ray.direction, radius, WorldTriangle(i, m), t, p) && t <= bestT) {
            bestT = t;
            bestTri = i;
            bestPoint = p;
        }
    }
    if (bestTri < 0) return false;
    hit = RaycastHit{};
    hit.distance = bestT;
    hit.point = bestPoint;
    glm::vec3 away = ray.GetPoint(bestT) - bestPoint;
    // With a radius near zero the sphere's centre coincides with the contact, and normalizing that
    // difference would divide by zero.
    hit.normal = glm::length(away) > 1e-9f ? glm::normalize(away) : -ray.direction;
    hit.triangleIndex = bestTri;
    hit.collider.Reset(const_cast<MeshCollider*>(this));
    return true;
}

}  // namespace Engine
