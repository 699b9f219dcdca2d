#pragma once
// UIBehaviour: base of the components the UI update reads, so it classifies a component with one cast
// and a switch instead of one cast per type.
#include "engine/core/Component.h"

namespace Engine::UI {

enum class UIKind { Canvas, CanvasGroup, Graphic, LayoutGroup, ContentSizeFitter, Effect, Shiny, Mask };

class UIBehaviour : public Component {
public:
    virtual UIKind uiKind() const = 0;
};

}  // namespace Engine::UI
