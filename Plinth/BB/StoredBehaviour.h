#pragma once
// StoredBehaviour: a component that puts itself on the blackboard at every level set-up, under its
// most-derived type (a TallyScreen is found by Get<TallyScreen>(), not by Get<UIScreen>()). The
// BlackboardPopulator collects those of the first scene, inactive ones included.
#include "engine/core/Component.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB {

class StoredBehaviour : public Engine::Component {
public:
    void SaveToBlackboard(Blackboard& blackboard) { blackboard.Add(this); }

protected:
    StoredBehaviour() = default;
};

}  // namespace Marlow::Plinth::BB
