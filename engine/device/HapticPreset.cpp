#include "engine/device/HapticPreset.h"

namespace Engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::None: return "None";
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    return "Unknown";
}

// Short sharp pulses use the high-frequency motor, soft and heavy ones the low; notification presets
// (success, warning, failure) last longer so they read as a message rather than a tap.
HapticPulse HapticPulseOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::None: return {0, 0, 0};
        case HapticPreset::Selection: return {0.0f, 0.3f, 20};
        case HapticPreset::Success: return {0.4f, 0.7f, 120};
        case HapticPreset::Warning: return {0.5f, 0.5f, 160};
        case HapticPreset::Failure: return {0.8f, 0.6f, 250};
        case HapticPreset::LightImpact: return {0.2f, 0.4f, 30};
        case HapticPreset::MediumImpact: return {0.45f, 0.6f, 40};
        case HapticPreset::HeavyImpact: return {0.9f, 0.9f, 60};
        case HapticPreset::RigidImpact: return {0.6f, 1.0f, 25};
        case HapticPreset::SoftImpact: return {0.5f, 0.2f, 70};
    }
    return {0, 0, 0};
}

HapticPulse PlainVibrationPulse() { return {1.0f, 1.0f, 400}; }

}  // namespace Engine
