/*
 * Finds the InteractableObject on a component's own entity, logging an error and returning null
 * when there is none, so callers must check the result.
 */
#include "Trellis/Runner/RunnerObjectLookup.h"

#include <typeinfo>

#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Marlow::Trellis::Runner {

InteractableObject* FindInteractableObject(const Engine::Component& beside) {
    if (auto* object = beside.GetComponent<InteractableObject>()) return object;
    // typeid on the reference names the derived class, not Component.
    Engine::Log::Error("The " + Engine::ShortTypeName(typeid(beside)) + " on '" + beside.GetEntity()->GetName() +
                           "' has no InteractableObject beside it, so the runner can never touch it.",
                       &beside);
    return nullptr;
}

}  // namespace Marlow::Trellis::Runner
