#pragma once
// LevelEndDestroyable: marks its entity for destruction when the next level is set up.
//
//   LevelEndDestroyableExtensions::DestroyAtLevelEnd(spawnedEffect);   // returns spawnedEffect
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace Marlow::Trellis::Levels {

class LevelEndDestroyable : public Engine::Component {};

namespace LevelEndDestroyableExtensions {

// Adds a LevelEndDestroyable to the component's entity unless it has one; returns the component.
template <typename T>
T* DestroyAtLevelEnd(T* component) {
    if (component && !component->GetEntity()->template GetComponent<LevelEndDestroyable>())
        component->GetEntity()->template AddComponent<LevelEndDestroyable>();
    return component;
}

}  // namespace LevelEndDestroyableExtensions

}  // namespace Marlow::Trellis::Levels
