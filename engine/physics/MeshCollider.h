#pragma once
// MeshCollider: the triangles of a shared mesh, in the entity's local space. Rays hit the front side of
// triangles only; overlaps and closest points use the surface (a mesh does not enclose a volume).
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Mesh.h"

namespace Engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> value);

    Shape shape() const override { return Shape::Mesh; }
    Bounds bounds() const override;
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const override;

    int triangleCount() const { return mesh ? mesh->triangleCount() : 0; }
    // Triangle i in world space under the given local-to-world matrix.
    Geometry::Triangle WorldTriangle(int i, const glm::mat4& localToWorld) const;

private:
    std::shared_ptr<const Mesh> mesh;
    Bounds localBounds;
};

}  // namespace Engine
