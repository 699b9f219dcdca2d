/*
 * Sends a haptic's description to the singleton HapticsManager, which is looked up again on each
 * call, so that playing or stopping with no manager present throws MissingReferenceError.
 */
#include "Plinth/Haptics/Haptic.h"

#include "engine/core/Errors.h"
#include "Plinth/Haptics/HapticsManager.h"

namespace Marlow::Plinth::Haptics {

namespace {

HapticsManager& Manager() {
    HapticsManager* manager = HapticsManager::Instance();
    if (!manager) throw Engine::MissingReferenceError("No HapticsManager exists to play a haptic.");
    return *manager;
}

}  // namespace

void Haptic::Play() const {
    if (oneTime)
        Manager().Play(hapticType);
    else
        Manager().PlayContinuous(delay);
}

void Haptic::Stop() const { Manager().StopContinuous(); }

}  // namespace Marlow::Plinth::Haptics
