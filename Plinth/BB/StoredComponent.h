#pragma once
// StoredComponent: a marker that puts another component of its own entity on the blackboard.
//
// StoreAsType names a component whose runtime type selects what is stored: the first component of
// exactly that type on the marker's own entity (StoreAsType itself may sit on another entity). It is
// stored under its runtime type. When the entity has none, an error is logged and nothing is stored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Plinth/Attributes.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB {

class StoredComponent : public Engine::Component {
public:
    // OwnComponentSelectorAttribute: the content tools offer the components of the same entity.
    Engine::Ref<Engine::Component> StoreAsType;

    void SaveToBlackboard(Blackboard& blackboard);
};

}  // namespace Marlow::Plinth::BB
