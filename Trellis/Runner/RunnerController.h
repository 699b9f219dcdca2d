#pragma once
// RunnerController: the hub of a runner level. The runner's movement, the course's objects and the two
// runner phases talk through its events; it is a StoredBehaviour, so the phases find it on the level's
// blackboard.
//
//   OnReset       the run goes back to its start (SetupRunnerPhase)
//   OnStartRun    the runner starts moving (PlayRunnerPhase)
//   OnFinishRun   the finish line was reached; the play phase completes
//   OnHazardHit, OnPowerUpHit   the runner touched a hazard or a power-up (once per object)
#include "Plinth/BB/StoredBehaviour.h"
#include "Trellis/Runner/RunnerEvents.h"
#include "engine/events/Event.h"

namespace Marlow::Trellis::Runner {

class RunnerController : public Plinth::BB::StoredBehaviour {
public:
    Engine::Event<> OnReset;
    Engine::Event<> OnStartRun;
    Engine::Event<> OnFinishRun;
    HazardEvent OnHazardHit;
    PowerUpEvent OnPowerUpHit;

    void StartRun() { OnStartRun.Invoke(); }
    void FinishRun() { OnFinishRun.Invoke(); }
    void ResetController() { OnReset.Invoke(); }
    void HazardHit(Hazard* hazard) { OnHazardHit.Invoke(hazard); }
    void PowerUpHit(PowerUp* powerUp) { OnPowerUpHit.Invoke(powerUp); }
};

}  // namespace Marlow::Trellis::Runner
