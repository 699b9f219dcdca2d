/*
 * Passes the set-up step of a runner level on to the RunnerController, which it looks up at
 * injection and uses when the action runs.
 */
#include "Trellis/Runner/SetupRunnerPhase.h"

#include "Plinth/BB/Blackboard.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Runner {

void SetupRunnerPhase::InjectFromBB() {
    // Without a blackboard the reference becomes null.
    runnerController.Reset(BB() ? BB()->Get<RunnerController>() : nullptr);
}

void SetupRunnerPhase::OnAction() {
    if (RunnerController* controller = runnerController.Get()) {
        controller->ResetController();
        return;
    }
    Engine::Log::Error("SetupRunnerPhase found no RunnerController on the blackboard; the run is not reset.", this);
}

}  // namespace Marlow::Trellis::Runner
