#pragma once
// Component: behaviour attached to an entity. The entity owns it.
//
// Lifecycle, in order:
//   Awake       once, when its entity is first active in the hierarchy (inside AddComponent if it already is)
//   OnEnable    each time it becomes enabled while its entity is active in the hierarchy
//   Start       once, before its first Update (in the frame's start stage)
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable   when it stops being enabled-and-active (disabled, entity deactivated, or destroyed)
//   OnDestroy   once, when it is destroyed (only if it was awoken)
// Deactivating the entity or destroying the component stops the routines it started.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

class Entity;
class Transform;

// What a component is, for the frame's hot paths that would otherwise need a dynamic_cast per component.
enum class ComponentKind : std::uint8_t { Behaviour, Transform, UI };

class Component : public Object {
public:
    Component();
    ~Component() override;

    ComponentKind componentKind() const { return kind; }

    Entity* GetEntity() const { return entity; }
    const std::string& GetName() const override;
    void SetName(std::string value) override;
    Transform* GetTransform() const;

    template <typename T>
    T* GetComponent() const;

    // Behaviour switch; meaningless for transforms (always enabled).
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its entity active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that they are not overridden, so the frame stops calling them.
    virtual void Update() { updateOverridden = false; }
    virtual void LateUpdate() { lateUpdateOverridden = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}

    bool HasStarted() const { return started; }

protected:
    explicit Component(ComponentKind kind) : kind(kind) {}
    void DestroyNow() override;

private:
    friend class Entity;
    friend class Application;
    // Brings callbacks in line with the entity's state and the enabled flag.
    void Refresh();
    void RunStart();
    void Teardown();

    Entity* entity = nullptr;
    ComponentKind kind = ComponentKind::Behaviour;
    bool enabled = true;
    bool awoken = false;
    bool enabledState = false;  // OnEnable delivered and OnDisable not yet
    bool started = false;
    bool destroyed = false;
    bool updateOverridden = true;      // false once the base Update ran: nothing to call each frame
    bool lateUpdateOverridden = true;
    int registryIndex = -1;     // slot in the application's update list
};

}  // namespace Engine

// Entity.h defines the templates that need the entity.
#include "engine/core/Entity.h"
