#pragma once
// ControllerRumble: plays haptic pulses on the first connected game controller through SDL. Opens SDL's
// game-controller subsystem for its lifetime; a controller plugged in later is picked up at the next pulse.
// Without a controller, pulses are dropped.
#include <SDL.h>

#include "engine/device/HapticsOutput.h"

namespace Engine {

class ControllerRumble : public HapticsOutput {
public:
    ControllerRumble();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Pulse(const HapticPulse& pulse) override;
    bool IsAvailable() const { return subsystemOpen; }

private:
    SDL_GameController* FindController();

    SDL_GameController* controller = nullptr;
    bool subsystemOpen = false;
};

}  // namespace Engine
