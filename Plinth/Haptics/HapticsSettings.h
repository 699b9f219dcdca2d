#pragma once
// HapticsSettings: tuning of the haptics service, loaded from "HapticsSettings".
#include "engine/assets/JsonReader.h"
#include "engine/device/HapticPreset.h"
#include "Plinth/Haptics/HapticPresetNames.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::Haptics {

class HapticsSettings : public SettingsAsset<HapticsSettings> {
public:
    // The pulse of every continuous haptic.
    Engine::HapticPreset ContinuousHapticType() const { return continuousHapticType; }
    // Kept for the settings file; nothing reads it while the game runs.
    bool DefaultToRegularVibrate() const { return defaultToRegularVibrate; }

    Engine::HapticPreset continuousHapticType = Engine::HapticPreset::LightImpact;
    bool defaultToRegularVibrate = false;

    void Read(const Engine::JsonReader& json) override {
        json.Get("continuousHapticType", continuousHapticType);
        json.Get("defaultToRegularVibrate", defaultToRegularVibrate);
    }
};

}  // namespace Marlow::Plinth::Haptics
