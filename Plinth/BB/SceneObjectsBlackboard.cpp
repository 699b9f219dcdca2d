/*
 * Holds one component reference per type and, when copied, turns each into a component found on
 * the referenced entity.
 */
#include "Plinth/BB/SceneObjectsBlackboard.h"

#include "engine/core/Log.h"

namespace Marlow::Plinth::BB {

void SceneObjectsBlackboard::SetEntry(SceneObject entry) {
    // The scan keeps types unique, and replacing only the reference leaves the entry at its
    // original place in the copy order.
    for (SceneObject& existing : sceneObjects)
        if (existing.type == entry.type) {
            existing.component = entry.component;
            return;
        }
    sceneObjects.push_back(std::move(entry));
}

void SceneObjectsBlackboard::CopyToBlackboard(Blackboard& blackboard) const {
    for (const SceneObject& entry : sceneObjects) {
        Engine::Component* component = entry.component.Get();
        if (!component || !component->GetEntity()) {
            // A reference that was never set or whose object is gone names no entity to search.
            Engine::Log::Error("You are trying to add a missing scene object to storage as type '" + *entry.typeName +
                                   "'.",
                               this);
            continue;
        }
        // The component that was set only leads to its entity: if that entity holds two of the
        // type and the second was set, the first is still the one stored.
        if (Engine::Component* found = entry.firstOn(*component->GetEntity())) {
            blackboard.Add(found);
        } else {
            Engine::Log::Error("You are trying to add scene object '" + component->GetEntity()->GetName() +
                                   "' to storage as type '" + *entry.typeName + "', but it has no component of that type.",
                               this);
        }
    }
}

}  // namespace Marlow::Plinth::BB
