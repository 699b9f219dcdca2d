#pragma once
// Entity: a node of a scene. It owns its components (the first is always its Transform) and its children.
// Active state is hierarchical: an entity is active in the hierarchy when it and all its parents are active.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class Transform;
class RectTransform;
class Scene;

class Entity : public Object {
public:
    // Creates an entity at the root of a scene (the active scene when none is given).
    static Entity* Create(const std::string& name = "Entity", Scene* scene = nullptr);
    // Creates an entity under a parent (world position kept unless told otherwise).
    static Entity* Create(const std::string& name, Transform* parent, bool worldPositionStays = false);
    // The same with a RectTransform, for UI.
    static Entity* CreateUI(const std::string& name, Transform* parent = nullptr);

    ~Entity() override;

    Transform* GetTransform() const { return transform; }
    RectTransform* GetRectTransform() const { return rectTransform; }
    Scene* GetScene() const { return scene; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsAlive(c.get()) && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // Depth-first over this entity and its descendants.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);

    const std::string& tag() const { return tagName; }
    void SetTag(std::string value) { tagName = std::move(value); }
    bool CompareTag(const std::string& value) const { return tagName == value; }
    int layer() const { return layerIndex; }
    void SetLayer(int value) { layerIndex = value; }

    // Hierarchy (Transform forwards here).
    Entity* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Entity>>& Children() const { return children; }
    void SetParent(Entity* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first child with this name, or a path "a/b/c" of child names.
    Entity* FindChild(const std::string& path) const;

    // Moves a root entity to the scene that survives scene loads.
    static void DontDestroyOnLoad(Entity* entity);

    // Visits this entity and its descendants depth-first; the visitor returns false to skip a subtree.
    template <typename F>
    void Walk(F&& visit, bool includeInactive = true) {
        if (!includeInactive && !activeInHierarchyFlag) return;
        if (!visit(this)) return;
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->Walk(visit, includeInactive);
    }

protected:
    void DestroyNow() override;

private:
    friend class Scene;
    friend class Component;
    friend class Application;
    Entity(std::string name, bool withRect);

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    void UpdateActiveInHierarchy(bool parentActive);
    void RefreshComponents();
    void SetSceneRecursive(Scene* s);
    std::unique_ptr<Entity> DetachFromOwner();
    void AttachTo(Entity* newParent, Scene* newScene, std::unique_ptr<Entity> self);

    Transform* transform = nullptr;
    RectTransform* rectTransform = nullptr;  // the transform, when it is a RectTransform
    Scene* scene = nullptr;
    Entity* parent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Entity>> children;
    std::string tagName = "Untagged";
    int layerIndex = 0;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool tearingDown = false;  // its destruction is running
};

template <typename T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchyFlag) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<Entity*>(this)->Walk(
        [&](Entity* e) {
            for (T* t : e->GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <typename T>
T* Component::GetComponent() const {
    return entity ? entity->GetComponent<T>() : nullptr;
}

template <typename T>
T* Entity::GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent)
        if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace Engine
