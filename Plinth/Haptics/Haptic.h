#pragma once
// Haptic: an embeddable description of a vibration, played through HapticsManager: one pulse of a preset,
// or a continuous series of pulses every `delay` milliseconds (one series for the whole game).
#include <array>
#include <string_view>
#include <utility>

#include "engine/assets/JsonReader.h"
#include "engine/device/HapticPreset.h"
#include "Plinth/Haptics/HapticPresetNames.h"

namespace Marlow::Plinth::Haptics {

struct Haptic {
    // The two modes as a settings editor offers them.
    static constexpr std::array<std::pair<std::string_view, bool>, 2> modeList{{{"One Time", true}, {"Continous", false}}};

    bool oneTime = true;
    Engine::HapticPreset hapticType = Engine::HapticPreset::MediumImpact;
    float delay = 200.0f;  // ms between the pulses of a continuous haptic

    // One-shot: one pulse of hapticType. Continuous: starts (or retunes) the series.
    void Play() const;
    // Stops the continuous series, whatever this haptic's mode.
    void Stop() const;

    void Read(const Engine::JsonReader& json) {
        json.Get("oneTime", oneTime);
        json.Get("hapticType", hapticType);
        json.Get("delay", delay);
    }
};

}  // namespace Marlow::Plinth::Haptics
