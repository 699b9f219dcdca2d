#pragma once
// BasePhase: one step of a level. Each phase is a component on its own child entity of the level
// controller, which collects them in hierarchy order, gives each its blackboard and itself (LvlC), and
// steps through them (LevelController.h). The two kinds are LevelPhase and InstantPhase.
#include "Plinth/BB/InjectableSerializedBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class ILevelController;

class BasePhase : public Plinth::BB::InjectableSerializedBehaviour {
public:
    // The phase is skipped when the level is restarted.
    bool SkipWhenRestart = false;

    // The controller driving this phase; null until set, or once the controller is gone.
    ILevelController* LvlC() const { return lvlCObject ? lvlC : nullptr; }
    void SetLvlC(ILevelController* controller);

    virtual void OnLevelReset() {}
    virtual bool ShouldSkipPhase() { return false; }
    virtual void OnSkip() {}

    // Re-injects, then: true when restarting a phase marked SkipWhenRestart (without asking
    // ShouldSkipPhase), otherwise ShouldSkipPhase().
    bool ShouldSkip(bool isRestart);

protected:
    BasePhase() = default;

    // Asks the controller to complete the current phase.
    void CompletePhase();

private:
    ILevelController* lvlC = nullptr;
    Engine::Ref<Engine::Object> lvlCObject;  // the controller's liveness
};

}  // namespace Marlow::Trellis::Levels
