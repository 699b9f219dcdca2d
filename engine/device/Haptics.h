#pragma once
// Haptics: the device's haptics interface.
//
//   auto& haptics = Application::Current().GetService<Engine::Haptics>();
//   haptics.Initialize();
//   haptics.Play(Engine::HapticPreset::MediumImpact);
//
// A global enabled flag decides whether anything is felt: while it is off, plays are dropped (and only
// counted as suppressed). Every felt play is recorded (Plays(), PlayCount()) so tests and the headless game
// can tell what the player would have felt. The windowed app calls UseControllerRumble() to feel them on a
// connected game controller. Main thread only.
#include <array>
#include <deque>
#include <memory>

#include "engine/core/Application.h"
#include "engine/device/HapticPreset.h"
#include "engine/device/HapticsOutput.h"

namespace Engine {

struct HapticPlay {
    HapticPreset preset = HapticPreset::None;
    bool plainVibration = false;  // Vibrate(), not a preset
    long long frame = 0;
    double time = 0;              // engine unscaled time, seconds
};

class Haptics : public Service {
public:
    // The record keeps the most recent plays only; the counts cover the whole run.
    static constexpr std::size_t RecordLimit = 256;

    // One-time set-up of the interface; later calls do nothing. The stand-in needs no set-up, so plays made
    // before it still count; the flag lets callers check that set-up happened.
    void Initialize();
    bool IsInitialized() const { return initialized; }

    // On by default.
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }

    // One pulse of the preset; None plays nothing.
    void Play(HapticPreset preset);
    // The device's plain vibration.
    void Vibrate();

    // Felt plays, oldest first (at most RecordLimit).
    const std::deque<HapticPlay>& Plays() const { return plays; }
    int PlayCount(HapticPreset preset) const { return presetCounts[static_cast<std::size_t>(preset)]; }
    int VibrateCount() const { return vibrateCount; }
    int TotalPlayCount() const;
    // Plays dropped because the enabled flag was off.
    int SuppressedCount() const { return suppressedCount; }
    void ClearPlays();

    // Pulses go to this output as well as to the record; null for none.
    void SetOutput(std::unique_ptr<HapticsOutput> value) { output = std::move(value); }
    // The windowed app's output: the first connected game controller rumbles.
    void UseControllerRumble();

private:
    bool Admit();
    void Record(HapticPreset preset, bool plain, const HapticPulse& pulse);

    std::deque<HapticPlay> plays;
    std::array<int, 10> presetCounts{};
    int vibrateCount = 0;
    int suppressedCount = 0;
    bool enabled = true;
    bool initialized = false;
    std::unique_ptr<HapticsOutput> output;
};

}  // namespace Engine
