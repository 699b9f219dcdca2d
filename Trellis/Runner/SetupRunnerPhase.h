#pragma once
// SetupRunnerPhase: the instant phase that puts the run back at its start (the RunnerController's
// OnReset) when a runner level is set up.
#include "Trellis/Levels/InstantPhase.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class SetupRunnerPhase : public Levels::InstantPhase {
public:
    void InjectFromBB() override;

protected:
    void OnAction() override;

private:
    Engine::Ref<RunnerController> runnerController;
};

}  // namespace Marlow::Trellis::Runner
