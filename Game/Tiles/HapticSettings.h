#pragma once
// HapticSettings: the five haptic presets of play, loaded from Resources/HapticSettings.json:
//   {"type": "HapticSettings",
//    "selectHaptic": {"oneTime": true, "hapticType": "LightImpact"}, "dropHaptic": {...},
//    "returnHaptic": {...}, "poofHaptic": {...},
//    "continuousHaptic": {"oneTime": false, "hapticType": "SoftImpact", "delay": 150}}
// The properties are static and read the global instance (which must exist); play one with Play().
#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SettingsAsset.h"

class HapticSettings : public Marlow::Plinth::SettingsAsset<HapticSettings> {
public:
    using Haptic = Marlow::Plinth::Haptics::Haptic;

    static const Haptic& SelectHaptic() { return RequireGlobalInstance().selectHaptic; }  // a tile starts its jump
    static const Haptic& DropHaptic() { return RequireGlobalInstance().dropHaptic; }      // it lands in the tray
    static const Haptic& ReturnHaptic() { return RequireGlobalInstance().returnHaptic; }  // it lands back home
    static const Haptic& PoofHaptic() { return RequireGlobalInstance().poofHaptic; }      // a full tray matches
    // For designers; no game operation plays it.
    static const Haptic& ContinuousHaptic() { return RequireGlobalInstance().continuousHaptic; }

    void Read(const Engine::JsonReader& json) override {
        json.Get("selectHaptic", selectHaptic);
        json.Get("dropHaptic", dropHaptic);
        json.Get("returnHaptic", returnHaptic);
        json.Get("poofHaptic", poofHaptic);
        json.Get("continuousHaptic", continuousHaptic);
    }

private:
    Haptic selectHaptic;
    Haptic dropHaptic;
    Haptic returnHaptic;
    Haptic poofHaptic;
    Haptic continuousHaptic;
};
