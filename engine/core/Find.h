#pragma once
// Scene-wide searches over every loaded scene, the persistent one included, in load order (persistent
// last), each depth-first from its roots. Entities and components waiting for destruction are skipped.
// These walk whole scenes: fine at set-up, not every frame.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace Engine {

// The first T on an entity active in the hierarchy (any entity with includeInactive); null when none.
// Disabled components count: being enabled is not being present.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    static_assert(std::is_base_of_v<Component, T>, "FindObjectOfType looks for components");
    for (Scene* scene : Application::Current().Scenes().AllScenes()) {
        T* found = nullptr;
        scene->Walk(
            [&](Entity* e) {
                if (found || e->IsDestroyRequested()) return false;
                found = e->GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        if (found) return found;
    }
    return nullptr;
}

// Every T, in the same order.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    static_assert(std::is_base_of_v<Component, T>, "FindObjectsOfType looks for components");
    std::vector<T*> out;
    for (Scene* scene : Application::Current().Scenes().AllScenes())
        scene->Walk(
            [&](Entity* e) {
                if (e->IsDestroyRequested()) return false;
                for (T* t : e->GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
    return out;
}

// The first entity active in the hierarchy with this name, or, for "Root/Child/Leaf", the entity at that
// path from an active root. Null when none.
Entity* FindEntity(const std::string& name);

}  // namespace Engine
