#pragma once
// InstantPhase: a phase that performs one action and completes itself at once, within the call that
// reached it; no transition, routine or indicator.
#include "Trellis/Levels/BasePhase.h"

namespace Marlow::Trellis::Levels {

class InstantPhase : public BasePhase {
public:
    // InjectFromBB, OnAction, then CompletePhase (so the next phase is reached within this call).
    void PerformAction();
    // InjectFromBB, then OnLevelReset.
    void ResetPhase();

protected:
    InstantPhase() = default;
    virtual void OnAction() = 0;
};

}  // namespace Marlow::Trellis::Levels
