/*
 * Sends haptic pulses to an SDL game controller, looked up again at each pulse so that unplugging
 * and replugging need no event handling.
 */
#include "engine/device/ControllerRumble.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

ControllerRumble::ControllerRumble() {
    subsystemOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemOpen)
        Log::Warning(std::string("Haptics: no game-controller support, rumble is off: ") + SDL_GetError());
}

ControllerRumble::~ControllerRumble() {
    // The handle must be closed while SDL's subsystem is still up, hence before the quit below.
    if (controller) SDL_GameControllerClose(controller);
    if (subsystemOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* ControllerRumble::FindController() {
    // An open handle outlives an unplugged device, so attachment is tested before reuse.
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller = SDL_GameControllerOpen(i);
        if (controller) break;
    }
    return controller;
}

void ControllerRumble::Pulse(const HapticPulse& pulse) {
    if (!subsystemOpen || pulse.durationMs <= 0) return;
    SDL_GameController* target = FindController();
    if (!target) return;
    // Clamps to 0..1 before scaling to 16 bits, as a larger value would not fit: 0.5 gives 32767,
    // 1.7 gives 65535.
    auto strength = [](float s) { return static_cast<Uint16>((s < 0 ? 0 : s > 1 ? 1 : s) * 0xFFFF); };
    SDL_GameControllerRumble(target, strength(pulse.lowFrequency), strength(pulse.highFrequency),
                             static_cast<Uint32>(pulse.durationMs));
}

}  // namespace Engine
