#pragma once
// Physics: scene queries over the running application's colliders.
//
//   RaycastHit hit;
//   if (Physics::Raycast(camera->ScreenPointToRay(p), hit, 100.0f, 1 << Layers::Default)) ...
//
// Layer masks select colliders by their entity's layer (LayerMasks::DefaultRaycastLayers leaves out
// "Ignore Raycast"). Distances are in world units along the ray; hits of the All variants come nearest
// first. Triggers are hit unless the query says QueryTriggerInteraction::Ignore, or says UseGlobal while
// PhysicsWorld::queriesHitTriggers is off.
#include <limits>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Physics {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = LayerMasks::DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = LayerMasks::DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                   int layerMask = LayerMasks::DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Fills `results` (cleared first, capacity kept) and returns the number of hits.
int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Infinity,
                    int layerMask = LayerMasks::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// A sphere of `radius` swept along the ray. Colliders the sphere already touches at the origin are not hit.
bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                int layerMask = LayerMasks::DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                      int layerMask = LayerMasks::DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders whose shape overlaps the sphere.
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = LayerMasks::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The point of the collider nearest to `point` (see Collider::ClosestPoint).
glm::vec3 ClosestPoint(const glm::vec3& point, const Collider& collider);

bool queriesHitTriggers();
void SetQueriesHitTriggers(bool value);

}  // namespace Physics
}  // namespace Engine
