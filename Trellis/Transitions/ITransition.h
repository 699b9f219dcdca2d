#pragma once
#include "engine/routines/Routine.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

// A short piece of presentation run when the flow changes place (a camera change, a flash, a zoom).
class ITransition {
public:
    virtual ~ITransition() = default;
    // A new routine that performs the transition and ends when it is done.
    virtual Engine::Routine GetTransitionRoutine() = 0;
    // Reads the transition's fields from its element of a content transition list; none by default.
    virtual void Read(const Engine::JsonReader& json) {}
};

}  // namespace Marlow::Trellis::Transitions
