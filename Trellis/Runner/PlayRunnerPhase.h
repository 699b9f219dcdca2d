#pragma once
// PlayRunnerPhase: the level phase in which the runner runs. Its entry enables the course's objects
// marked EnableOnStart (when an InteractableObjectsController is on the blackboard) and starts the run;
// the phase completes when the RunnerController reports the finish, once. Its exit ends at once.
#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/Runner/InteractableObjectsController.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class PlayRunnerPhase : public Levels::LevelPhase {
public:
    void InjectFromBB() override;

protected:
    Engine::Routine OnEnter() override;
    void OnPhaseReset() override;

private:
    void OnFinish();
    void RemoveFinishListener();

    Engine::Ref<RunnerController> runnerController;
    Engine::Ref<InteractableObjectsController> interactableObjectsController;
    Engine::Ref<RunnerController> listeningTo;  // whose OnFinishRun OnFinish is subscribed to
};

}  // namespace Marlow::Trellis::Runner
