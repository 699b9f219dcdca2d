/*
 * Hands out entity trees by string key, reusing a parked one where it can and building otherwise.
 * Both Spawn overloads meet in SpawnFrom, which either restores the recorded state of a parked
 * tree or builds a tree and records it. Despawn is the way back: callbacks, tweens, deactivation,
 * then a move under the scene's holder. The two maps must agree: a parked instance has a record in
 * one and its id in a list of the other, while a spawned one has only the record. Callbacks can
 * destroy an instance midway, so Refs are checked again after them.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Errors.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/pool/Poolable.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {
// Every Poolable component of the tree, inactive parts included.
template <typename F>
void ForEachPoolable(Entity* root, F&& call) {
    // Components are gathered before any call is made, because a callback may add or destroy
    // components and entities while the tree would still be being walked. One destroyed by an
    // earlier callback leaves its Ref null and is skipped.
    std::vector<Ref<Component>> found;
    root->Walk([&](Entity* e) {
        for (const auto& c : e->Components())
            if (dynamic_cast<Poolable*>(c.get())) found.emplace_back(c.get());
        return true;
    });
    for (auto& ref : found)
        if (Component* c = ref.Get()) Guarded(c, [&] { call(*dynamic_cast<Poolable*>(c)); });
}
}  // namespace

ObjectPool& ObjectPool::Current() { return Application::Current().GetService<ObjectPool>(); }

Entity* ObjectPool::Spawn(const Ref<Template>& original, Transform* parent, bool worldPositionStays) {
    const Template* tmpl = original.Get();
    if (!tmpl) throw ArgumentError("original", "The template to spawn is null or has been unloaded.");
    // The template's path is the key, so these instances are shared with the builder overload when
    // it is given the same string.
    return SpawnFrom(tmpl->Path(), [tmpl](Transform* p) { return tmpl->Build(p); }, parent, worldPositionStays);
}

Entity* ObjectPool::Spawn(const std::string& key, const Template::Builder& builder, Transform* parent,
                          bool worldPositionStays) {
    if (!builder) throw ArgumentError("builder", "The builder to spawn from is empty.");
    // Capturing by reference is enough because SpawnFrom runs the function before it returns and
    // does not store it. On reuse the builder is not run at all, so builders sharing a key should
    // make interchangeable trees.
    return SpawnFrom(key, [&builder, &key](Transform* p) {
        Entity* e = builder(p);
        if (!e) throw InvalidOperationError("The builder for pool key '" + key + "' returned no entity.");
        return e;
    }, parent, worldPositionStays);
}

Entity* ObjectPool::SpawnFrom(const std::string& key, const Template::Builder& build, Transform* parent,
                              bool worldPositionStays) {
    Entity* parentEntity = parent ? parent->GetEntity() : nullptr;
    // With a parent the instance moves into the parent's scene; without one it must already be in the
    // scene new entities go to.
    const Scene* scene = parentEntity ? nullptr : Application::Current().Scenes().SceneForNewEntities();
    if (Entity* reused = TakeParked(key, scene)) {
        Instance& instance = instances.at(reused->GetInstanceID());
        instance.parked = false;
        const bool active = instance.states.front().activeSelf;
        Restore(instance.states);  // the root stays inactive until it is placed
        reused->SetParent(parentEntity, worldPositionStays);
        // Activating the root can run component code that destroys it, so the Ref is tested before
        // OnSpawned and read again for the result. The caller gets null rather than a dangling
        // pointer.
        Ref<Entity> self(reused);
        reused->SetActive(active);
        if (!self) return nullptr;
        ForEachPoolable(reused, [](Poolable& p) { p.OnSpawned(); });
        return self.Get();
    }
    // Only a new build adds a record, so this is the one place where the map can grow and a sweep
    // is worth its cost.
    if (instances.size() >= forgetAt) ForgetDead();
    Entity* root = nullptr;
    std::vector<EntityState> states;
    {
        // Built at the scene root, so its recorded placement is the template's own; callbacks wait
        // until it is placed.
        ConstructionScope construction;
        root = build(nullptr);
        states = Record(root);
        if (parentEntity) root->SetParent(parentEntity, worldPositionStays);
    }
    // Callbacks held back by the construction scope may destroy the new tree as the scope closes;
    // no record is then stored for it.
    if (!Object::IsAlive(root)) return nullptr;
    instances[root->GetInstanceID()] = Instance{key, Ref<Entity>(root), std::move(states), false};
    return root;
}

Entity* ObjectPool::TakeParked(const std::string& key, const Scene* scene) {
    auto list = parked.find(key);
    if (list == parked.end()) return nullptr;
    auto& ids = list->second;
    // Going from the back reuses the most recently parked instance first, and erasing at i does
    // not shift the entries still to be visited. Ids whose root has died are dropped on the way; a
    // live root in another scene stays parked.
    for (std::size_t i = ids.size(); i-- > 0;) {
        auto it = instances.find(ids[i]);
        Entity* root = it != instances.end() ? it->second.root.Get() : nullptr;
        if (!root) {
            if (it != instances.end()) instances.erase(it);
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (scene && root->GetScene() != scene) continue;
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        return root;
    }
    return nullptr;
}

void ObjectPool::Despawn(Entity* instance) {
    if (!Object::IsAlive(instance)) return;
    const int id = instance->GetInstanceID();
    auto it = instances.find(id);
    if (it == instances.end()) {
        Log::Warning("'" + instance->GetName() + "' was not spawned by the object pool; it is destroyed instead.",
                     instance);
        Object::Destroy(instance);
        return;
    }
    if (it->second.parked) {
        Log::Warning("'" + instance->GetName() + "' is already back in the object pool.", instance);
        return;
    }
    Ref<Entity> self(instance);
    ForEachPoolable(instance, [](Poolable& p) { p.OnDespawned(); });
    if (!self) return;
    // Tweens may target an entity or one of its components, so both are covered for the whole
    // tree.
    instance->Walk([](Entity* e) {
        Tweens::KillTweensOf(e);
        for (const auto& c : e->Components()) Tweens::KillTweensOf(c.get());
        return true;
    });
    if (!self) return;
    it = instances.find(id);  // callbacks may have spawned, and the map may have moved
    // A callback may have given this same instance back already. Stopping here keeps its id from
    // being listed twice, which would let two Spawn calls hand out one tree.
    if (it == instances.end() || it->second.parked) return;
    instance->SetActive(false);
    if (!self) return;
    instance->SetParent(HolderIn(instance->GetScene()), false);
    it->second.parked = true;
    parked[it->second.key].push_back(id);
}

bool ObjectPool::IsSpawned(const Entity* instance) const {
    if (!Object::IsAlive(instance)) return false;
    auto it = instances.find(instance->GetInstanceID());
    return it != instances.end() && !it->second.parked;
}

std::size_t ObjectPool::ParkedCount(const std::string& key) const {
    auto list = parked.find(key);
    if (list == parked.end()) return 0;
    // Ids of destroyed instances can linger in the list until a sweep or a Spawn drops them, so
    // only live roots count. All scenes are included, so a Spawn without a parent may still build
    // anew when this is above zero.
    return static_cast<std::size_t>(std::count_if(list->second.begin(), list->second.end(), [this](int id) {
        auto it = instances.find(id);
        return it != instances.end() && it->second.root.Get() != nullptr;
    }));
}

std::size_t ObjectPool::ParkedCount(const Ref<Template>& original) const {
    return original ? ParkedCount(original->Path()) : 0;
}

// Records of spawned instances are kept, so those can still be given back afterwards.
void ObjectPool::Clear() {
    for (auto& [key, ids] : parked)
        for (int id : ids) {
            auto it = instances.find(id);
            if (it == instances.end()) continue;
            if (Entity* root = it->second.root.Get()) Object::Destroy(root);
            instances.erase(it);
        }
    parked.clear();
}

// Records go first, since the id lists are then filtered against what is left in the map. The next
// sweep waits until the count reaches twice the survivors, but at least 64: 100 survivors give
// 200, 10 give 64.
void ObjectPool::ForgetDead() {
    std::erase_if(instances, [](const auto& entry) { return entry.second.root.Get() == nullptr; });
    for (auto& [key, ids] : parked) std::erase_if(ids, [this](int id) { return !instances.contains(id); });
    forgetAt = std::max<std::size_t>(64, instances.size() * 2);
}

Entity* ObjectPool::HolderIn(Scene* scene) {
    // Holders destroyed along with their scene are dropped first, so every h used below is alive.
    std::erase_if(holders, [](const Ref<Entity>& h) { return h == nullptr; });
    for (auto& h : holders)
        if (h->GetScene() == scene) return h.Get();
    Entity* holder = Entity::Create("[ObjectPool]", scene);
    holder->SetActive(false);
    holders.emplace_back(holder);
    return holder;
}

// The root must come first in the list: SpawnFrom reads its active flag from the front, and
// Restore treats index 0 as the root.
std::vector<ObjectPool::EntityState> ObjectPool::Record(Entity* root) {
    std::vector<EntityState> states;
    root->Walk([&](Entity* e) {
        EntityState s;
        s.entity.Reset(e);
        s.name = e->GetName();
        s.tag = e->tag();
        s.layer = e->layer();
        s.activeSelf = e->activeSelf();
        Transform* t = e->GetTransform();
        s.localPosition = t->localPosition;
        s.localRotation = t->localRotation;
        s.localScale = t->localScale;
        if (RectTransform* r = e->GetRectTransform()) {
            s.isRect = true;
            s.anchorMin = r->anchorMin;
            s.anchorMax = r->anchorMax;
            s.pivot = r->pivot;
            s.anchoredPosition = r->anchoredPosition;
            s.sizeDelta = r->sizeDelta;
        }
        for (const auto& c : e->Components())
            if (c.get() != t) s.components.push_back({Ref<Component>(c.get()), c->IsEnabled()});
        states.push_back(std::move(s));
        return true;
    });
    return states;
}

void ObjectPool::Restore(const std::vector<EntityState>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const EntityState& s = states[i];
        Entity* e = s.entity.Get();
        // A part destroyed while the instance was out is skipped and not rebuilt; the rest of the
        // tree is still restored.
        if (!e) continue;
        e->SetName(s.name);
        e->SetTag(s.tag);
        e->SetLayer(s.layer);
        if (i > 0) e->SetActive(s.activeSelf);  // the root is switched on last, once placed
        Transform* t = e->GetTransform();
        t->localPosition = s.localPosition;
        t->localRotation = s.localRotation;
        t->localScale = s.localScale;
        if (RectTransform* r = e->GetRectTransform(); r && s.isRect) {
            r->anchorMin = s.anchorMin;
            r->anchorMax = s.anchorMax;
            r->pivot = s.pivot;
            r->anchoredPosition = s.anchoredPosition;
            r->sizeDelta = s.sizeDelta;
        }
        for (const auto& c : s.components)
            if (Component* component = c.component.Get()) component->SetEnabled(c.enabled);
    }
}

void ObjectPool::LogMissingRootComponent(Entity* instance, const std::string& typeName) const {
    Log::Error("The pooled instance '" + instance->GetName() + "' has no " + typeName + " on its root.", instance);
}

}  // namespace Engine
