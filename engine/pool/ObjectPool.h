#pragma once
// ObjectPool: instances of templates that are given back (Despawn) instead of destroyed, and handed
// out again (Spawn) instead of built anew. One per application (a service).
//
//   Engine::ObjectPool& pool = Engine::ObjectPool::Current();
//   GameTile* tile = pool.Spawn<GameTile>(tileTemplate, board->GetTransform());
//   ...
//   pool.Despawn(tile->GetEntity());
//
// A spawned instance looks as its template built it, whether it is new or reused:
// - new: built by the template (Engine::Instantiate), and its state as built is recorded;
// - reused: the recorded state is put back on every entity of the tree as built: name, active flag,
//   tag, layer, local position, rotation and scale (and a RectTransform's anchors, pivot, anchored
//   position and size), and every component's enabled flag. Awake does not run again; OnEnable does.
//   Fields of components are theirs to reset: components implementing Engine::Poolable get OnSpawned
//   (and OnDespawned when given back). Entities and components added to an instance later are left
//   as they are.
// Placement follows Instantiate: without worldPositionStays the template's placement is local to the
// parent, with it the placement is kept in world space.
//
// Despawn calls OnDespawned, kills every tween whose target is in the instance (not parts of sequences;
// without completing them, so their completion callbacks never run on a parked instance), deactivates
// the instance and parks it under an inactive "[ObjectPool]" holder entity of the instance's scene, so
// parked instances go with their scene when it unloads. An instance destroyed while out (its parent
// was destroyed, say) is simply forgotten. Spawning without a parent reuses only instances parked in
// the scene new entities go to.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Engine {

class Scene;
class Transform;

class ObjectPool : public Service {
public:
    ObjectPool() = default;
    ~ObjectPool() override = default;

    static ObjectPool& Current();

    // An instance of the template under parent (null: the root of the scene new entities go to),
    // reused when one is parked. A null template is an ArgumentError.
    Entity* Spawn(const Ref<Template>& original, Transform* parent = nullptr, bool worldPositionStays = false);
    // The same for a builder; instances are shared by everything spawned under the same key.
    Entity* Spawn(const std::string& key, const Template::Builder& builder, Transform* parent = nullptr,
                  bool worldPositionStays = false);
    // The root's T; logs an error and gives the instance back when the root has none.
    template <typename T>
    T* Spawn(const Ref<Template>& original, Transform* parent = nullptr, bool worldPositionStays = false) {
        Entity* instance = Spawn(original, parent, worldPositionStays);
        return instance ? RootComponent<T>(instance) : nullptr;
    }

    // Gives the instance back for reuse. An entity the pool did not spawn is destroyed, with a warning;
    // giving back a parked instance again does nothing but warn.
    void Despawn(Entity* instance);

    bool IsSpawned(const Entity* instance) const;
    // Parked instances ready for reuse for this template (or key).
    std::size_t ParkedCount(const std::string& key) const;
    std::size_t ParkedCount(const Ref<Template>& original) const;
    // Destroys every parked instance.
    void Clear();

private:
    struct ComponentState {
        Ref<Component> component;
        bool enabled = true;
    };
    struct EntityState {
        Ref<Entity> entity;
        std::string name;
        std::string tag;
        int layer = 0;
        bool activeSelf = true;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1, 0, 0, 0};
        glm::vec3 localScale{1.0f};
        bool isRect = false;
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{100.0f};
        std::vector<ComponentState> components;
    };
    struct Instance {
        std::string key;
        Ref<Entity> root;
        std::vector<EntityState> states;  // depth-first, root first, as built
        bool parked = false;
    };

    template <typename T>
    T* RootComponent(Entity* instance) {
        if (T* component = instance->GetComponent<T>()) return component;
        LogMissingRootComponent(instance, ShortTypeName<T>());
        Despawn(instance);
        return nullptr;
    }
    void LogMissingRootComponent(Entity* instance, const std::string& typeName) const;

    Entity* SpawnFrom(const std::string& key, const Template::Builder& build, Transform* parent, bool worldPositionStays);
    // A live parked instance of the key, in `scene` unless that is null.
    Entity* TakeParked(const std::string& key, const Scene* scene);
    static std::vector<EntityState> Record(Entity* root);
    static void Restore(const std::vector<EntityState>& states);
    Entity* HolderIn(Scene* scene);
    void ForgetDead();

    std::unordered_map<int, Instance> instances;  // by the root's instance id, spawned and parked
    std::unordered_map<std::string, std::vector<int>> parked;  // by template path or key
    std::vector<Ref<Entity>> holders;  // one per scene that has parked instances
    std::size_t forgetAt = 64;         // instance count at which records of destroyed instances are dropped
};

}  // namespace Engine
