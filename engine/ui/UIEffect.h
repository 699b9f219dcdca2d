#pragma once
// UIEffect: a colour effect on the graphic of its entity; the renderer blends the drawn colour towards
// grey by effectFactor (0 none, 1 fully grey) while the mode is Grayscale.
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class UIEffect : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Effect; }
    enum class EffectMode { None, Grayscale };
    EffectMode effectMode = EffectMode::Grayscale;
    float effectFactor = 1.0f;
};

}  // namespace Engine::UI
