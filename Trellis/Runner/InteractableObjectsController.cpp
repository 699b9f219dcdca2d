/*
 * Collects the course's objects once in Awake and enables the marked ones on request; objects
 * added later are not in the list.
 */
#include "Trellis/Runner/InteractableObjectsController.h"

#include "engine/core/Entity.h"

namespace Marlow::Trellis::Runner {

void InteractableObjectsController::Awake() {
    for (InteractableObject* object : GetEntity()->GetComponentsInChildren<InteractableObject>())
        interactableObjects.emplace_back(object);
}

void InteractableObjectsController::EnableInteractableObjectsOnStart() {
    // An object may have been destroyed since Awake, so the reference is checked before its flag
    // is read.
    for (const auto& held : interactableObjects)
        if (InteractableObject* object = held.Get(); object && object->EnableOnStart) object->Enable();
}

}  // namespace Marlow::Trellis::Runner
