/*
 * Keeps a collider's membership of the PhysicsWorld in step with its enabled state, and reads
 * layer and transform through the entity.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace Engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

int Collider::layer() const { return GetEntity()->layer(); }

void Collider::OnEnable() { Application::Current().GetService<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    // Uses lookups that may return null, since at shutdown the application or the world can go
    // first.
    if (auto* app = Application::TryCurrent())
        if (auto* world = app->FindService<PhysicsWorld>()) world->Remove(this);
}

}  // namespace Engine
