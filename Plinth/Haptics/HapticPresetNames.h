#pragma once
// Lets settings files name the haptics interface's presets ("MediumImpact") instead of numbers.
#include <string_view>

#include "engine/assets/EnumNames.h"
#include "engine/device/HapticPreset.h"

template <>
struct Engine::EnumNames<Engine::HapticPreset> {
    static constexpr std::string_view names[] = {"None",        "Selection",    "Success",     "Warning",
                                                 "Failure",     "LightImpact",  "MediumImpact", "HeavyImpact",
                                                 "RigidImpact", "SoftImpact"};
};
