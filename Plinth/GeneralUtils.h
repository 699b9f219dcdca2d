#pragma once
// Scene searches and component copying.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "Plinth/ICopyableComponent.h"

namespace Marlow::Plinth::GeneralUtils {

// Every T of the scene, inactive ones included: root entities in the scene's order, each with its
// descendants depth first. Components waiting for destruction are left out.
template <typename T>
std::vector<T*> FindObjectsOfTypeAll(const Engine::Scene& scene) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "FindObjectsOfTypeAll looks for components");
    std::vector<T*> found;
    scene.Walk(
        [&](Engine::Entity* entity) {
            for (T* component : entity->GetComponents<T>()) found.push_back(component);
            return true;
        },
        true);
    return found;
}

// The same in the active scene (none loaded: an empty list).
template <typename T>
std::vector<T*> FindObjectsOfTypeAll() {
    Engine::Scene* active = Engine::Application::Current().Scenes().GetActiveScene();
    return active ? FindObjectsOfTypeAll<T>(*active) : std::vector<T*>{};
}

// Adds a component of original's runtime type to destination and copies original's fields into it
// (through ICopyableComponent); returns the new component. A type that does not implement the hook
// cannot be copied and throws an error naming it.
template <typename T>
T* CopyComponent(const T* original, Engine::Entity* destination) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "CopyComponent copies components");
    if (!original) throw Engine::ArgumentError("original");
    if (!destination) throw Engine::ArgumentError("destination");
    const auto* copyable = dynamic_cast<const ICopyableComponent*>(original);
    if (!copyable)
        throw Engine::InvalidOperationError("'" + Engine::ShortTypeName(typeid(*original)) +
                                            "' cannot be copied: it does not implement ICopyableComponent.");
    return dynamic_cast<T*>(copyable->CopyTo(*destination));
}

}  // namespace Marlow::Plinth::GeneralUtils
