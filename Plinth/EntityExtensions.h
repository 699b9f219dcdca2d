#pragma once
// Component add and remove helpers.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace Marlow::Plinth::EntityExtensions {

// The entity's T when it has one and duplicates are not allowed; otherwise a new T.
template <typename T>
T* AddComponent(Engine::Entity* entity, bool allowDuplicate) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "AddComponent adds components");
    if (!entity) throw Engine::ArgumentError("entity");
    if (!allowDuplicate)
        if (T* existing = entity->GetComponent<T>()) return existing;
    return entity->AddComponent<T>();
}

// The same on the component's entity.
template <typename T>
T* AddComponent(Engine::Component* component, bool allowDuplicate) {
    if (!component) throw Engine::ArgumentError("component");
    return AddComponent<T>(component->GetEntity(), allowDuplicate);
}

// Destroys the component at the end of the frame (at once when no application runs).
template <typename T>
void DestroyComponent(Engine::Entity* entity, T* component) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "DestroyComponent destroys components");
    (void)entity;  // the component knows its entity; the parameter mirrors where it is called from
    Engine::Object::Destroy(component);
}

template <typename T>
void DestroyComponent(Engine::Component* owner, T* component) {
    DestroyComponent(owner ? owner->GetEntity() : nullptr, component);
}

}  // namespace Marlow::Plinth::EntityExtensions
