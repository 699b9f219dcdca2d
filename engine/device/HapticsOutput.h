#pragma once
// Where the haptics service sends the pulses it plays (a game controller's motors in the windowed app;
// nothing headless). Owned by the Haptics service.
#include "engine/device/HapticPreset.h"

namespace Engine {

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    virtual void Pulse(const HapticPulse& pulse) = 0;
};

}  // namespace Engine
