/*
 * Gates, counts and records haptic plays, then passes the pulse to the output if there is one.
 * Presets and plain vibration share the same path: Admit first, then their own counter, then
 * Record.
 */
#include "engine/device/Haptics.h"

#include <numeric>

#include "engine/device/ControllerRumble.h"

namespace Engine {

void Haptics::Initialize() { initialized = true; }

bool Haptics::Admit() {
    if (enabled) return true;
    ++suppressedCount;
    return false;
}

void Haptics::Play(HapticPreset preset) {
    // None is tested before Admit, so it never counts as suppressed.
    if (preset == HapticPreset::None || !Admit()) return;
    ++presetCounts[static_cast<std::size_t>(preset)];
    Record(preset, false, HapticPulseOf(preset));
}

void Haptics::Vibrate() {
    if (!Admit()) return;
    ++vibrateCount;
    Record(HapticPreset::None, true, PlainVibrationPulse());
}

void Haptics::Record(HapticPreset preset, bool plain, const HapticPulse& pulse) {
    HapticPlay play;
    play.preset = preset;
    play.plainVibration = plain;
    // Without an application, frame and time stay 0.
    if (Application* app = Application::TryCurrent()) {
        play.frame = app->TimeData().frameCount;
        play.time = app->TimeData().unscaledTime;
    }
    // Dropping the oldest play first holds the record at 256; the counters are separate and keep
    // growing.
    if (plays.size() == RecordLimit) plays.pop_front();
    plays.push_back(play);
    if (output) output->Pulse(pulse);
}

int Haptics::TotalPlayCount() const {
    return std::accumulate(presetCounts.begin(), presetCounts.end(), 0) + vibrateCount;
}

void Haptics::ClearPlays() {
    plays.clear();
    presetCounts.fill(0);
    vibrateCount = 0;
    suppressedCount = 0;
}

void Haptics::UseControllerRumble() { output = std::make_unique<ControllerRumble>(); }

}  // namespace Engine
