/*
 * Hands a chosen level to the level controller after two checks. When either fails, the choice is
 * logged and dropped, not queued, so it has to be made again.
 */
#include "Game/Debug/GleamDebugLevelSelector.h"

#include "engine/core/Log.h"
#include "Game/LevelController/GleamLevelController.h"

void GleamDebugLevelSelector::LoadLevel(Marlow::Trellis::Levels::Level* level, bool isSpecial) {
    GleamLevelController* controller = GleamLevelController::Instance();
    if (!controller) {
        Engine::Log::Error("There is no GleamLevelController to load the level with.", this);
        return;
    }
    // Has to follow the null check, as it calls the controller.
    if (controller->IsChangingPhase()) {
        Engine::Log::Warning("A change of phase is running; choose the level again in a moment.", this);
        return;
    }
    controller->LoadLevel(level, isSpecial);
}
