#pragma once
// SelectorSettings: how fast a selector slides up into view and away. Loaded from
// Resources/SelectorSettings.json.
#include "Plinth/SettingsAsset.h"
#include "engine/tween/Ease.h"

namespace Marlow::Trellis::UI {

class SelectorSettings : public Plinth::SettingsAsset<SelectorSettings> {
public:
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    Engine::Ease appearEase = Engine::Ease::InQuad;

    float AppearDuration() const { return appearDuration; }
    float DisappearDuration() const { return disappearDuration; }
    Engine::Ease AppearEase() const { return appearEase; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
