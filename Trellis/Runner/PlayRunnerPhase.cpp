/*
 * Ties a level phase to one run. InjectFromBB takes the controllers from the blackboard and has to
 * come before OnEnter, which subscribes to the finish and starts the run; OnFinish then completes
 * the phase. listeningTo remembers the subscribed controller, so finish, reset and re-entry undo
 * the subscription in the same way.
 */
#include "Trellis/Runner/PlayRunnerPhase.h"

#include "Plinth/BB/Blackboard.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Runner {

void PlayRunnerPhase::InjectFromBB() {
    Plinth::BB::Blackboard* bb = BB();
    // Without a blackboard the references are emptied, so no earlier controller is used by
    // mistake.
    runnerController.Reset(bb ? bb->Get<RunnerController>() : nullptr);
    interactableObjectsController.Reset(bb ? bb->Get<InteractableObjectsController>() : nullptr);
}

Engine::Routine PlayRunnerPhase::OnEnter() {
    if (InteractableObjectsController* objects = interactableObjectsController.Get())
        objects->EnableInteractableObjectsOnStart();
    RunnerController* controller = runnerController.Get();
    if (!controller) {
        Engine::Log::Error("PlayRunnerPhase found no RunnerController on the blackboard; the run cannot start.", this);
        co_return;
    }
    // Drops a subscription left by an entry that never finished, possibly to another controller.
    RemoveFinishListener();
    // Subscribed before StartRun, so a finish raised during the start is not missed.
    controller->OnFinishRun.AddListener(this, &PlayRunnerPhase::OnFinish);
    listeningTo.Reset(controller);
    controller->StartRun();
    co_return;
}

void PlayRunnerPhase::OnPhaseReset() { RemoveFinishListener(); }

void PlayRunnerPhase::OnFinish() {
    // One finish completes one phase: a second report (another finish line) must not complete the next.
    RemoveFinishListener();
    CompletePhase();
}

void PlayRunnerPhase::RemoveFinishListener() {
    if (RunnerController* controller = listeningTo.Get())
        controller->OnFinishRun.RemoveListener(this, &PlayRunnerPhase::OnFinish);
    listeningTo.Reset(nullptr);
}

}  // namespace Marlow::Trellis::Runner
