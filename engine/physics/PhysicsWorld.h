#pragma once
// PhysicsWorld: the application's list of live colliders and the trigger overlaps between them.
// Once a frame (after routines and tweens have moved things) it compares this frame's overlaps with the
// last frame's and tells ITriggerHandler components on both entities of each pair that started or
// stopped overlapping. Pairs need at least one trigger; two colliders of one entity never pair.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class Collider;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Colliders add themselves when enabled and remove themselves when disabled.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    const std::vector<Collider*>& Colliders() const { return colliders; }

    // Whether queries that do not say otherwise hit trigger colliders.
    bool queriesHitTriggers = true;

    // The once-a-frame trigger pass; public so a tool or test can run it outside the frame.
    void UpdateTriggers();

    static bool Overlap(const Collider& a, const Collider& b);

private:
    struct Contact {
        int idA, idB;  // instance ids, idA < idB
        Ref<Collider> a, b;
    };
    void Notify(Collider* self, Collider* other, bool enter);

    std::vector<Collider*> colliders;
    std::vector<Contact> contacts;  // sorted by ids
    std::vector<Contact> current;   // scratch, kept to avoid per-frame allocation
    std::vector<Ref<Component>> handlers;
    std::vector<Bounds> bounds;     // scratch: each collider's world box, once per pass
    int hookId = 0;
};

}  // namespace Engine
