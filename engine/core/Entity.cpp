/*
 * Keeps the entity tree and its ownership: a parent owns its children, a scene its roots, and an
 * entity its components. Every move between owners takes the owning pointer out with
 * DetachFromOwner and stores it again with AttachTo, which also brings scene and active state up
 * to date. Changes of active state run down the tree through UpdateActiveInHierarchy and reach the
 * components as Refresh calls. DestroyNow tears down a whole subtree before it leaves its owner.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Engine {

// The transform is attached before any other component, so it stays first in the list and, with
// components freed newest first, is the last to go.
Entity::Entity(std::string name, bool withRect) : Object(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (withRect) {
        auto rt = std::make_unique<RectTransform>();
        rectTransform = rt.get();
        t = std::move(rt);
    } else {
        t = std::make_unique<Transform>();
    }
    transform = t.get();
    Attach(std::move(t));
}

Entity::~Entity() {
    // Children first, then components newest first; callbacks were delivered by DestroyNow.
    children.clear();
    while (!components.empty()) components.pop_back();
}

static Scene* DefaultScene() { return Application::Current().Scenes().SceneForNewEntities(); }

Entity* Entity::Create(const std::string& name, Scene* scene) {
    if (!scene) scene = DefaultScene();
    std::unique_ptr<Entity> e(new Entity(name, false));
    Entity* raw = e.get();
    raw->AttachTo(nullptr, scene, std::move(e));
    return raw;
}

Entity* Entity::Create(const std::string& name, Transform* parent, bool worldPositionStays) {
    // The cast selects the overload that takes a scene, which falls back to the default one, so
    // the entity becomes a root.
    if (!parent) return Create(name, static_cast<Scene*>(nullptr));
    std::unique_ptr<Entity> e(new Entity(name, false));
    Entity* raw = e.get();
    Entity* p = parent->GetEntity();
    raw->AttachTo(p, p->scene, std::move(e));
    (void)worldPositionStays;  // a new entity has no world pose to keep
    return raw;
}

Entity* Entity::CreateUI(const std::string& name, Transform* parent) {
    std::unique_ptr<Entity> e(new Entity(name, true));
    Entity* raw = e.get();
    if (parent) {
        Entity* p = parent->GetEntity();
        raw->AttachTo(p, p->scene, std::move(e));
    } else {
        raw->AttachTo(nullptr, DefaultScene(), std::move(e));
    }
    return raw;
}

void Entity::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->entity = this;
    components.push_back(std::move(component));
    // Must come last: Refresh does nothing without an entity, and it may run Awake and OnEnable at
    // once, which should find the component already in the list.
    raw->Refresh();
}

void Entity::RemoveComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    // During a frame the application keeps the component until the frame ends. With no
    // application, `owned` frees it on return.
    if (Application* app = Application::TryCurrent()) app->FreeAfterFrame(std::move(owned));
}

// Under an inactive parent only the flag changes; the callbacks wait until the parent becomes
// active.
void Entity::SetActive(bool value) {
    activeSelfFlag = value;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchyFlag : true);
}

void Entity::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelfFlag;
    // Descendants depend on this entity only through this value, so if it is unchanged the whole
    // subtree is already right.
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    // A callback may destroy this entity, after which its children must not be touched.
    Ref<Entity> self(this);
    RefreshComponents();
    if (!self) return;
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->UpdateActiveInHierarchy(now);
}

void Entity::RefreshComponents() {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
}

// The entity must be in its owner's list, as the search result is used unchecked. The caller then
// holds the only owning pointer, and dropping it frees the entity. `scene` keeps its old value
// until AttachTo sets it.
std::unique_ptr<Entity> Entity::DetachFromOwner() {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == this; });
    std::unique_ptr<Entity> self = std::move(*it);
    list.erase(it);
    parent = nullptr;
    return self;
}

void Entity::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& child : children) child->SetSceneRecursive(s);
}

// The entity goes to the end of its new owner's list. With a parent given, `newScene` must be the
// parent's scene, because the whole subtree is assigned to it.
void Entity::AttachTo(Entity* newParent, Scene* newScene, std::unique_ptr<Entity> self) {
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else {
        newScene->roots.push_back(std::move(self));
    }
    SetSceneRecursive(newScene);
    // Runs after the links and the scene are set, since it may call components that look at them.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchyFlag : true);
}

void Entity::SetParent(Entity* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // The walk starts at the new parent itself, so making an entity its own parent is refused too.
    // Such a loop would leave the subtree owning itself, out of reach of any scene.
    for (Entity* p = newParent; p; p = p->parent) {
        if (p == this) {
            Log::Error("Cannot make '" + GetName() + "' a child of its own descendant '" + newParent->GetName() + "'.",
                       this);
            return;
        }
    }
    // Read before the move, while the old parent still determines the world pose.
    const glm::vec3 worldPos = transform->position();
    const glm::quat worldRot = transform->rotation();
    const glm::vec3 worldScale = transform->lossyScale();
    // An entity that becomes a root stays in the scene it was in.
    Scene* target = newParent ? newParent->scene : scene;
    auto self = DetachFromOwner();
    AttachTo(newParent, target, std::move(self));
    if (worldPositionStays) {
        transform->SetPosition(worldPos);
        transform->SetRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is zero takes the world scale as it is, to avoid dividing by zero.
        glm::vec3 parentScale = newParent ? newParent->transform->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            transform->localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
}

int Entity::GetSiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Entity::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    int current = GetSiblingIndex();
    if (current < 0) return;
    // The index counts positions after the entity has been taken out: moving A to 2 in A, B, C, D
    // gives B, C, A, D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

// Goes down one level per path part: "Arm/Hand" looks for "Arm" among the direct children, then
// for "Hand" from position 4. The first match is final, so if two children are called "Arm" and
// only the second has a "Hand", the result is null. Children waiting to be destroyed are passed
// over.
Entity* Entity::FindChild(const std::string& path) const {
    const Entity* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Entity* next = nullptr;
        for (const auto& child : at->children)
            if (child->GetName() == part && !child->IsDestroyRequested()) {
                next = child.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Entity*>(at == this ? nullptr : at);
}

void Entity::DontDestroyOnLoad(Entity* entity) {
    if (!IsAlive(entity)) return;
    Entity* root = entity;
    while (root->parent) root = root->parent;
    if (root != entity) Log::Warning("DontDestroyOnLoad only works for root entities; moving its root.", entity);
    Scene* persistent = Application::Current().Scenes().PersistentScene();
    if (root->scene == persistent) return;
    // The root takes its whole subtree along, so siblings of the given entity persist as well.
    auto self = root->DetachFromOwner();
    root->AttachTo(nullptr, persistent, std::move(self));
}

void Entity::DestroyNow() {
    if (!IsAlive(this) || tearingDown) return;
    // A callback below may destroy any entity of this tree again (its own, a parent): that is this
    // destruction, already under way.
    Walk([](Entity* e) {
        e->tearingDown = true;
        return true;
    });
    // Every callback of the subtree first, while everything still exists; then free it in one go.
    Walk([](Entity* e) {
        for (std::size_t i = 0; i < e->components.size(); ++i) e->components[i]->Teardown();
        return true;
    });
    // Handles die only after all callbacks, so references within the subtree still resolve while
    // those run.
    Walk([](Entity* e) {
        e->KillHandle();
        return true;
    });
    // Without a scene there is no owner's list to leave.
    if (!scene) return;
    auto self = DetachFromOwner();
    // Outside a frame this frees the entity at once, so nothing after it may use a member.
    if (Application* app = Application::TryCurrent()) app->FreeAfterFrame(std::move(self));
}

}  // namespace Engine
