#pragma once
// GrayscaleEffectSettings: the parameters a button's grayscale effect gets when it is switched on.
#include "engine/assets/JsonReader.h"
#include "engine/ui/UIEffect.h"

namespace Marlow::Plinth::UI {

struct GrayscaleEffectSettings {
    float m_EffectFactor = 1.0f;

    // Sets the effect to grayscale at this strength; a null effect is ignored.
    void Apply(Engine::UI::UIEffect* effect) const {
        if (!effect) return;
        effect->effectMode = Engine::UI::UIEffect::EffectMode::Grayscale;
        effect->effectFactor = m_EffectFactor;
    }

    void Read(const Engine::JsonReader& json) { json.Get("m_EffectFactor", m_EffectFactor); }
};

}  // namespace Marlow::Plinth::UI
