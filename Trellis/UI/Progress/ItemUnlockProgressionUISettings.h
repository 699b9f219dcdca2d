#pragma once
// ItemUnlockProgressionUISettings: the feel of the unlock progress display: the earned icon's shake, and
// the sounds and haptic of an animated fill. Loaded from Resources/ItemUnlockProgressionUISettings.json.
#include <optional>

#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SFX/SFXPlay.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class ItemUnlockProgressionUISettings : public Plinth::SettingsAsset<ItemUnlockProgressionUISettings> {
public:
    float ItemUnlockedWobbleDuration() const { return itemUnlockedWobbleDuration; }
    const std::optional<Plinth::Haptics::Haptic>& ProgressEndHaptic() const { return progressEndHaptic; }
    const Plinth::SFX::SFXPlay& ProgressEndSound() const { return progressEndSound; }
    const Plinth::SFX::SFXPlay& ProgressFillSound() const { return progressFillSound; }

    void Read(const Engine::JsonReader& json) override;

private:
    float itemUnlockedWobbleDuration = 0.5f;
    std::optional<Plinth::Haptics::Haptic> progressEndHaptic;
    Plinth::SFX::SFXPlay progressEndSound;  // no clip: silence
    Plinth::SFX::SFXPlay progressFillSound;
};

}  // namespace Marlow::Trellis::UI
