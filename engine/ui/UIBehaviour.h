#pragma once
// UIBehaviour: base of the components the UI update reads, so it classifies a component by its kind tag
// and a switch instead of one dynamic_cast per type.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace Engine::UI {

enum class UIKind { Canvas, CanvasGroup, Graphic, LayoutGroup, ContentSizeFitter, Effect, Shiny, Mask, LayoutElement, Scaler, Button };

class UIBehaviour : public Component {
public:
    UIBehaviour() : Component(ComponentKind::UI) {}
    virtual UIKind uiKind() const = 0;
};

// The first live UI component of this kind on the entity (GetComponent without the casts).
template <typename T>
T* FindUIComponent(const Entity& entity, UIKind kind) {
    for (const auto& c : entity.Components())
        if (c->componentKind() == ComponentKind::UI && static_cast<const UIBehaviour*>(c.get())->uiKind() == kind &&
            Object::IsAlive(c.get()) && !c->IsDestroyRequested())
            return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace Engine::UI
