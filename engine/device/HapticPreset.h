#pragma once
// The haptics interface's preset patterns, and what each one does to a rumble motor pair.
namespace Engine {

enum class HapticPreset { None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                          RigidImpact, SoftImpact };

// "None", "Selection", ..., "SoftImpact".
const char* HapticPresetName(HapticPreset preset);

// One pulse on a two-motor device: strengths in 0..1 of the low- and high-frequency motors.
struct HapticPulse {
    float lowFrequency = 0;
    float highFrequency = 0;
    int durationMs = 0;
};

// The pulse a preset plays; None gives an empty pulse.
HapticPulse HapticPulseOf(HapticPreset preset);
// The device's plain vibration.
HapticPulse PlainVibrationPulse();

}  // namespace Engine
