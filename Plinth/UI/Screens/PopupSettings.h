#pragma once
// PopupSettings: the look and behaviour shared by popups. Loaded from "PopupSettings".
#include "Plinth/Haptics/HapticPresetNames.h"
#include "Plinth/SettingsAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Color.h"
#include "engine/device/HapticPreset.h"

namespace Marlow::Plinth::UI {

class PopupSettings : public SettingsAsset<PopupSettings> {
public:
    // The sorting order of the first popup shown; each popup over it gets one more.
    int startingSortingLayer = 100;
    // The dimming background: black at alpha 110/255.
    Engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.4313726f};
    // Whether a tap on the background closes the popup.
    bool autoDispose = true;
    Engine::HapticPreset autoDisposeHaptic = Engine::HapticPreset::MediumImpact;

    int StartingSortingLayer() const { return startingSortingLayer; }
    const Engine::Color& BackgroundColor() const { return backgroundColor; }
    bool AutoDispose() const { return autoDispose; }
    Engine::HapticPreset AutoDisposeHaptic() const { return autoDisposeHaptic; }

    void Read(const Engine::JsonReader& json) override {
        json.Get("startingSortingLayer", startingSortingLayer);
        json.Get("backgroundColor", backgroundColor);
        json.Get("autoDispose", autoDispose);
        json.Get("autoDisposeHaptic", autoDisposeHaptic);
    }
};

}  // namespace Marlow::Plinth::UI
