#pragma once
// StoredSerializedBehaviour: the same as StoredBehaviour, a base of its own because the populator
// stores each kind in turn (every StoredBehaviour, then every StoredSerializedBehaviour).
#include "engine/core/Component.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB {

class StoredSerializedBehaviour : public Engine::Component {
public:
    void SaveToBlackboard(Blackboard& blackboard) { blackboard.Add(this); }

protected:
    StoredSerializedBehaviour() = default;
};

}  // namespace Marlow::Plinth::BB
