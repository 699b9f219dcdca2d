/*
 * Runs scene queries as linear scans over the colliders registered in the current application's
 * PhysicsWorld. Accepts filters by layer and trigger setting, then the collider's own virtual
 * method does the shape test. Nearest and All hold the two cast loops, and the public casts pass
 * them a lambda choosing Raycast or SphereCast. OverlapSphere has its own loop, built on
 * ClosestPoint. No state is kept here; the world is looked up on each query.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Physics {
namespace {

PhysicsWorld& World() { return Application::Current().GetService<PhysicsWorld>(); }

// The trigger setting matters only for triggers; a solid collider passes once its layer matches.
bool Accepts(const PhysicsWorld& world, const Collider& c, int layerMask, QueryTriggerInteraction triggers) {
    if (!MaskHasLayer(layerMask, c.layer())) return false;
    if (!c.isTrigger) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: return world.queriesHitTriggers;
    }
    return true;
}

// The 0.5 bound on the squared length leaves room for rounding in unit directions yet rejects the
// zero vector: (0.6, 0, 0.8) gives 1 and passes, (0.5, 0.5, 0) gives 0.5 and fails. NaN fails too,
// since its comparisons are false.
bool ValidRay(const Ray& ray, float maxDistance) {
    return maxDistance >= 0.0f && glm::dot(ray.direction, ray.direction) > 0.5f;
}

// Each hit shortens the range given to later colliders: after a hit at 30 in a range of 100, the
// next cast is asked for 30 at most. On equal distances the first collider stays, and `hit` is
// left untouched when nothing is found.
template <typename Cast>
bool Nearest(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
             Cast cast) {
    if (!ValidRay(ray, maxDistance)) return false;
    PhysicsWorld& world = World();
    bool found = false;
    // Reused for every collider, so a cast that succeeds has to fill all fields, as MeshCollider
    // does by assigning a fresh RaycastHit first; otherwise values of an earlier hit would leak
    // through.
    RaycastHit candidate;
    for (Collider* c : world.Colliders()) {
        if (!Accepts(world, *c, layerMask, triggers)) continue;
        if (cast(*c, candidate, found ? hit.distance : maxDistance)) {
            if (!found || candidate.distance < hit.distance) hit = candidate;
            found = true;
        }
    }
    return found;
}

// Every collider gets the full range, as farther hits are wanted too, and adds at most one hit. An
// invalid ray still empties `out`, so no stale results remain.
template <typename Cast>
int All(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, int layerMask,
        QueryTriggerInteraction triggers, Cast cast) {
    out.clear();
    if (!ValidRay(ray, maxDistance)) return 0;
    PhysicsWorld& world = World();
    RaycastHit candidate;
    for (Collider* c : world.Colliders())
        if (Accepts(world, *c, layerMask, triggers) && cast(*c, candidate, maxDistance)) out.push_back(candidate);
    // std::sort is not stable: hits at equal distance come in no particular order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

}  // namespace

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Nearest(ray, hit, maxDistance, layerMask, triggers,
                   [&](const Collider& c, RaycastHit& h, float d) { return c.Raycast(ray, h, d); });
}

bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers) {
    return All(ray, results, maxDistance, layerMask, triggers,
               [&](const Collider& c, RaycastHit& h, float d) { return c.Raycast(ray, h, d); });
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastNonAlloc(ray, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers) {
    return Nearest(ray, hit, maxDistance, layerMask, triggers,
                   [&](const Collider& c, RaycastHit& h, float d) { return c.SphereCast(ray, radius, h, d); });
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    All(ray, hits, maxDistance, layerMask, triggers,
        [&](const Collider& c, RaycastHit& h, float d) { return c.SphereCast(ray, radius, h, d); });
    return hits;
}

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld& world = World();
    for (Collider* c : world.Colliders()) {
        if (!Accepts(world, *c, layerMask, triggers)) continue;
        glm::vec3 p = c->ClosestPoint(center);
        // Touching counts: with radius 2, a closest point 1.5 away gives 2.25 <= 4. Mesh colliders
        // answer with surface points, so a sphere floating wholly inside a closed mesh is not
        // reported.
        if (glm::dot(p - center, p - center) <= radius * radius) out.push_back(c);
    }
    return out;
}

glm::vec3 ClosestPoint(const glm::vec3& point, const Collider& collider) { return collider.ClosestPoint(point); }

bool queriesHitTriggers() { return World().queriesHitTriggers; }
// Affects queries that say UseGlobal; trigger enter and exit events do not read it.
void SetQueriesHitTriggers(bool value) { World().queriesHitTriggers = value; }

}  // namespace Engine::Physics
