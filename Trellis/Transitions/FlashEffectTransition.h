#pragma once
// FlashEffectTransition: a full-screen flash of the FlashEffect singleton; done when the flash covers
// the screen (its hold and fade-out go on after the transition). With OverrideDefaults it uses Settings
// (a FlashEffectSettings asset), otherwise the flash effect's own settings.
// JSON: {"type": "FlashEffectTransition", "OverrideDefaults": true, "Settings": "Data/Transitions/QuickFlash"}
#include "engine/core/Ref.h"
#include "Trellis/Transitions/ITransition.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class FlashEffectTransition : public ITransition {
public:
    bool OverrideDefaults = false;
    Engine::Ref<UI::FlashEffectSettings> Settings;

    Engine::Routine GetTransitionRoutine() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Transitions
