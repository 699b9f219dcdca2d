#pragma once
// ProgressBarSettings: how a ProgressBar animates its fill. Loaded from Resources/ProgressBarSettings.json.
#include <optional>

#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SettingsAsset.h"
#include "engine/tween/Ease.h"

namespace Marlow::Trellis::UI {

class ProgressBarSettings : public Plinth::SettingsAsset<ProgressBarSettings> {
public:
    float animatedFillDuration = 0.5f;
    Engine::Ease ease = Engine::Ease::Linear;
    // Plays through an animated fill; none by default.
    std::optional<Plinth::Haptics::Haptic> animationHaptic;

    float AnimatedFillDuration() const { return animatedFillDuration; }
    Engine::Ease Ease() const { return ease; }
    const std::optional<Plinth::Haptics::Haptic>& AnimationHaptic() const { return animationHaptic; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
