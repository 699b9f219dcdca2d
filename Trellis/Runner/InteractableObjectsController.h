#pragma once
// InteractableObjectsController: the course's interactable objects (every active InteractableObject on
// its entity and below, collected when it is created). A StoredBehaviour, so PlayRunnerPhase finds it
// on the blackboard and enables the objects marked EnableOnStart when the run starts.
#include <vector>

#include "Plinth/BB/StoredBehaviour.h"
#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class InteractableObjectsController : public Plinth::BB::StoredBehaviour {
public:
    void EnableInteractableObjectsOnStart();
    const std::vector<Engine::Ref<InteractableObject>>& InteractableObjects() const { return interactableObjects; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<InteractableObject>> interactableObjects;
};

}  // namespace Marlow::Trellis::Runner
