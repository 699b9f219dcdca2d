/*
 * Refreshes the injected blackboard values before a phase's action or reset runs.
 */
#include "Trellis/Levels/InstantPhase.h"

namespace Marlow::Trellis::Levels {

void InstantPhase::PerformAction() {
    InjectFromBB();
    OnAction();
    CompletePhase();
}

void InstantPhase::ResetPhase() {
    InjectFromBB();
    OnLevelReset();
}

}  // namespace Marlow::Trellis::Levels
