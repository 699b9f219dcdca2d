#pragma once
// TransitionDriver: runs a list of transitions one after the other, or all at once.
// Transition kinds register with Engine::TypeRegistry::Register<Kind, ITransition>("Kind") so content can
// list them: {"ExecuteSequential": false, "Transitions": [{"type": "FlashEffectTransition", ...}]}.
#include <memory>
#include <vector>

#include "Trellis/Transitions/ITransition.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class TransitionDriver {
public:
    bool ExecuteSequential = false;
    std::vector<std::shared_ptr<ITransition>> Transitions;

    // Parallel transitions run as routines of their own; with an owner they stop when it is deactivated
    // or destroyed, like routines it started itself.
    Engine::Routine ExecuteTransition(Engine::Component* owner = nullptr);

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Transitions
