#pragma once
// Poolable: for components that keep state of their own between uses of a pooled instance. The pool
// resets what the engine owns (see ObjectPool); a component whose own fields change while it is out
// puts them back here.
namespace Engine {

class Poolable {
public:
    virtual ~Poolable() = default;
    // The instance was taken from the pool: reset, placed and active again, before Spawn returns.
    // Not called for a newly built instance (its fields are the template's already).
    virtual void OnSpawned() {}
    // The instance is being given back, still active, before it is deactivated and parked.
    virtual void OnDespawned() {}
};

}  // namespace Engine
