#pragma once
// AnimatedCounterSettings: how long an AnimatedCounter counts and how its numbers are paced.
// Loaded from Resources/AnimatedCounterSettings.json.
#include "engine/tween/Ease.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class AnimatedCounterSettings : public Plinth::SettingsAsset<AnimatedCounterSettings> {
public:
    float duration = 0.5f;  // seconds
    Engine::Ease ease = Engine::Ease::Linear;

    float Duration() const { return duration; }
    Engine::Ease Ease() const { return ease; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
