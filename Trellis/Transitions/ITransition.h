#pragma once
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::Transitions {

// A short piece of presentation run when the flow changes place (a camera change, a flash, a zoom).
class ITransition {
public:
    virtual ~ITransition() = default;
    // A new routine that performs the transition and ends when it is done.
    virtual Engine::Routine GetTransitionRoutine() = 0;
};

}  // namespace Marlow::Trellis::Transitions
