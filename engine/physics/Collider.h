#pragma once
// Collider: a shape on an entity that ray casts, sphere casts and trigger checks see. The shape follows
// the entity's transform (position, rotation and scale, parents included) at the moment of each query.
// Only enabled colliders on active entities take part; the entity's layer is the collider's layer.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider : public Component {
public:
    // A trigger reports overlaps (ITriggerHandler) and is still hit by queries unless they ignore triggers.
    bool isTrigger = false;

    enum class Shape { Box, Sphere, Mesh };
    virtual Shape shape() const = 0;

    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // The point of the shape nearest to `point` (world space); a point inside a box or sphere is its own
    // nearest point, a mesh answers with the nearest point of its surface.
    virtual glm::vec3 ClosestPoint(const glm::vec3& point) const = 0;
    // This collider alone; a ray starting inside a box or sphere, or meeting a mesh triangle from behind,
    // finds nothing.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // A sphere of `radius` moved along the ray; a sphere overlapping the shape at the start finds nothing.
    virtual bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const = 0;

    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int worldIndex = -1;  // slot in the physics world's list while enabled
};

}  // namespace Engine
