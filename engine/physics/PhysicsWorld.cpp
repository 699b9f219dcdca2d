/*
 * Keeps the list of registered colliders and, once a frame, turns overlaps that involve a trigger
 * into enter and exit calls. UpdateTriggers builds a sorted list of touching pairs, swaps it with
 * last frame's and walks both side by side: a pair only in the old list ends, one only in the new
 * list begins. Notify passes each change to the handlers on the collider's entity. The collider
 * list holds raw pointers, so a collider must be removed before it dies, while contacts hold Refs
 * because handlers may destroy colliders mid-walk.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

namespace Engine {

namespace {
// After the tween manager (order 0) in the same stage, so tweened moves count this frame.
constexpr int kTriggerHookOrder = 100;

// Orders by first id, then second: (3, 9) comes before (4, 1). Sorting and the walk in
// UpdateTriggers must share this order.
bool ContactLess(int a1, int b1, int a2, int b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

// Tests triangle by triangle and stops at the first overlap. The other shape's world data is
// computed once, before the loop.
bool MeshOverlaps(const MeshCollider& mesh, const Collider& other) {
    if (mesh.triangleCount() == 0) return false;
    glm::mat4 m = mesh.GetTransform()->localToWorldMatrix();
    Bounds otherBounds = other.bounds();
    switch (other.shape()) {
        case Collider::Shape::Box: {
            auto box = static_cast<const BoxCollider&>(other).WorldBox();
            for (int i = 0; i < mesh.triangleCount(); ++i)
                if (Geometry::TriangleOverlapsBox(mesh.WorldTriangle(i, m), box)) return true;
            return false;
        }
        case Collider::Shape::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(other);
            glm::vec3 c = s.WorldCenter();
            float r = s.WorldRadius();
            for (int i = 0; i < mesh.triangleCount(); ++i)
                if (Geometry::SphereOverlapsTriangle(c, r, mesh.WorldTriangle(i, m))) return true;
            return false;
        }
        case Collider::Shape::Mesh: {
            const auto& o = static_cast<const MeshCollider&>(other);
            glm::mat4 om = o.GetTransform()->localToWorldMatrix();
            for (int i = 0; i < mesh.triangleCount(); ++i) {
                Geometry::Triangle t = mesh.WorldTriangle(i, m);
                // A triangle whose own box misses the other mesh's bounds skips the whole inner
                // loop, which would otherwise test it against every triangle there.
                Bounds tb = Bounds::FromMinMax(glm::min(t.a, glm::min(t.b, t.c)), glm::max(t.a, glm::max(t.b, t.c)));
                if (!tb.Intersects(otherBounds)) continue;
                for (int j = 0; j < o.triangleCount(); ++j)
                    if (Geometry::TrianglesOverlap(t, o.WorldTriangle(j, om))) return true;
            }
            return false;
        }
    }
    return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // The hook captures this, so the destructor has to take it out again.
    hookId = Application::Current().AddFrameHook(FrameStage::AfterRoutines, [this] { UpdateTriggers(); },
                                                  kTriggerHookOrder);
}

PhysicsWorld::~PhysicsWorld() {
    // The application may already be gone at this point, hence TryCurrent.
    if (auto* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
    // Colliders that outlive the world then count as unregistered, and a late Remove returns at
    // once.
    for (Collider* c : colliders) c->worldIndex = -1;
}

// worldIndex is both the slot in the list and the mark of being registered; a second Add does
// nothing.
void PhysicsWorld::Add(Collider* collider) {
    if (collider->worldIndex >= 0) return;
    collider->worldIndex = static_cast<int>(colliders.size());
    colliders.push_back(collider);
}

void PhysicsWorld::Remove(Collider* collider) {
    int i = collider->worldIndex;
    if (i < 0) return;
    // The last collider fills the gap, so removal takes constant time but changes the order:
    // removing B from A, B, C, D leaves A, D, C.
    colliders[i] = colliders.back();
    colliders[i]->worldIndex = i;
    colliders.pop_back();
    // Must come last: when the collider is itself the final entry, the step above has just written
    // i back into it.
    collider->worldIndex = -1;
}

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
    if (!a.bounds().Intersects(b.bounds())) return false;
    using S = Collider::Shape;
    // Meshes are dealt with first, so the casts below can rely on seeing only boxes and spheres.
    if (a.shape() == S::Mesh) return MeshOverlaps(static_cast<const MeshCollider&>(a), b);
    if (b.shape() == S::Mesh) return MeshOverlaps(static_cast<const MeshCollider&>(b), a);
    if (a.shape() == S::Sphere && b.shape() == S::Sphere) {
        const auto& sa = static_cast<const SphereCollider&>(a);
        const auto& sb = static_cast<const SphereCollider&>(b);
        // Spheres overlap when their centres are no farther apart than the radii together: radii 2
        // and 3 at distance 5 give 25 <= 25, a touch that counts.
        float r = sa.WorldRadius() + sb.WorldRadius();
        glm::vec3 d = sa.WorldCenter() - sb.WorldCenter();
        return glm::dot(d, d) <= r * r;
    }
    if (a.shape() == S::Sphere || b.shape() == S::Sphere) {
        const auto& s = static_cast<const SphereCollider&>(a.shape() == S::Sphere ? a : b);
        const auto& box = static_cast<const BoxCollider&>(a.shape() == S::Sphere ? b : a);
        return Geometry::SphereOverlapsBox(s.WorldCenter(), s.WorldRadius(), box.WorldBox());
    }
    return Geometry::BoxesOverlap(static_cast<const BoxCollider&>(a).WorldBox(),
                                  static_cast<const BoxCollider&>(b).WorldBox());
}

void PhysicsWorld::UpdateTriggers() {
    current.clear();
    const std::size_t n = colliders.size();
    bool anyTrigger = false;
    // Without any trigger the pair tests are skipped, but the walk below still runs so that last
    // frame's contacts get their exits.
    for (Collider* c : colliders) anyTrigger = anyTrigger || c->isTrigger;
    bounds.clear();
    if (anyTrigger)
        for (Collider* c : colliders) bounds.push_back(c->bounds());
    // Starting j after i visits each pair once. bounds[i] belongs to colliders[i], so the list
    // must not change during these loops.
    for (std::size_t i = 0; i < n && anyTrigger; ++i) {
        Collider* a = colliders[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            Collider* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!bounds[i].Intersects(bounds[j])) continue;
            if (a->GetEntity() == b->GetEntity()) continue;
            if (!Overlap(*a, *b)) continue;
            int ia = a->GetInstanceID(), ib = b->GetInstanceID();
            // The smaller id goes first, so a pair has the same key every frame whatever its list
            // positions, which Remove can shuffle. Otherwise a lasting contact could look like an
            // exit plus an enter.
            if (ia < ib)
                current.push_back({ia, ib, Ref<Collider>(a), Ref<Collider>(b)});
            else
                current.push_back({ib, ia, Ref<Collider>(b), Ref<Collider>(a)});
        }
    }
    std::sort(current.begin(), current.end(),
              [](const Contact& x, const Contact& y) { return ContactLess(x.idA, x.idB, y.idA, y.idB); });
    // Swap first: handlers may enable, disable or destroy colliders while we notify.
    contacts.swap(current);
    // `current` now holds last frame's contacts; walk both sorted lists.
    std::size_t i = 0, j = 0;
    // With old pairs (1,2), (3,4) and new pairs (3,4), (5,6), this sends exit for (1,2), passes
    // over (3,4) and sends enter for (5,6).
    while (i < current.size() || j < contacts.size()) {
        bool takeOld = j >= contacts.size() ||
                       (i < current.size() && ContactLess(current[i].idA, current[i].idB, contacts[j].idA, contacts[j].idB));
        bool takeNew = i >= current.size() ||
                       (j < contacts.size() && ContactLess(contacts[j].idA, contacts[j].idB, current[i].idA, current[i].idB));
        if (takeOld) {
            const Contact& c = current[i++];
            Notify(c.a.Get(), c.b.Get(), false);
            Notify(c.b.Get(), c.a.Get(), false);
        } else if (takeNew) {
            const Contact& c = contacts[j++];
            Notify(c.a.Get(), c.b.Get(), true);
            Notify(c.b.Get(), c.a.Get(), true);
        } else {
            // Neither key is smaller, so the pair was touching last frame and still is; nobody is
            // told.
            ++i;
            ++j;
        }
    }
}

void PhysicsWorld::Notify(Collider* self, Collider* other, bool enter) {
    // A destroyed collider hears nothing and is not reported to the other side.
    if (!Object::IsAlive(self) || !Object::IsAlive(other)) return;
    // Handlers are gathered before any is called, since a callback may add or remove components
    // and upset a running loop over Components().
    handlers.clear();
    for (const auto& c : self->GetEntity()->Components())
        if (dynamic_cast<ITriggerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        // Checked again before each call, because an earlier handler may have disabled or
        // destroyed this component or the other collider.
        if (!c || !c->IsActiveAndEnabled() || !Object::IsAlive(other)) continue;
        auto* h = dynamic_cast<ITriggerHandler*>(c);
        Guarded(c, [&] { enter ? h->OnTriggerEnter(other) : h->OnTriggerExit(other); });
    }
}

}  // namespace Engine
