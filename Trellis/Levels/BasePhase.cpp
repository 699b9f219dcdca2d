/*
 * Ties a phase to the controller that drives it, decides whether the phase is skipped, and passes
 * its completion on to that controller.
 */
#include "Trellis/Levels/BasePhase.h"

#include "Trellis/Levels/ILevelController.h"
#include "engine/core/Errors.h"

namespace Marlow::Trellis::Levels {

void BasePhase::SetLvlC(ILevelController* controller) {
    lvlC = controller;
    // The interface is not an engine object itself; if the cast fails, LvlC() returns null even
    // though the pointer was set.
    lvlCObject.Reset(dynamic_cast<Engine::Object*>(controller));
}

bool BasePhase::ShouldSkip(bool isRestart) {
    InjectFromBB();
    if (isRestart && SkipWhenRestart) return true;
    return ShouldSkipPhase();
}

void BasePhase::CompletePhase() {
    ILevelController* controller = LvlC();
    if (!controller)
        throw Engine::MissingReferenceError("The phase '" + GetName() +
                                            "' has no level controller to complete it: the controller sets LvlC "
                                            "when it is created.");
    controller->CompletePhase();
}

}  // namespace Marlow::Trellis::Levels
