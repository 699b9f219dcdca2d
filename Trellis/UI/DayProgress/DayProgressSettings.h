#pragma once
// DayProgressSettings: the sound and haptic of a day progress widget that advances with animation.
// Loaded from Resources/DayProgressSettings.json.
#include <optional>

#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SFX/SFXPlay.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class DayProgressSettings : public Plinth::SettingsAsset<DayProgressSettings> {
public:
    Plinth::SFX::SFXPlay levelCompleteSFX;
    std::optional<Plinth::Haptics::Haptic> levelCompleteHaptic;

    const Plinth::SFX::SFXPlay& LevelCompleteSFX() const { return levelCompleteSFX; }
    const std::optional<Plinth::Haptics::Haptic>& LevelCompleteHaptic() const { return levelCompleteHaptic; }

    void Read(const Engine::JsonReader& json) override {
        json.Get("levelCompleteSFX", levelCompleteSFX);
        if (json.Has("levelCompleteHaptic")) {
            Plinth::Haptics::Haptic haptic;
            json.Get("levelCompleteHaptic", haptic);
            levelCompleteHaptic = haptic;
        }
    }
};

}  // namespace Marlow::Trellis::UI
