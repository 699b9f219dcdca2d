#pragma once
// The InteractableObject beside a course component, or null with an error naming the entity: a hazard,
// power-up or finish line without one can never be touched.
#include "engine/core/Component.h"

namespace Marlow::Trellis::Runner {

class InteractableObject;

InteractableObject* FindInteractableObject(const Engine::Component& beside);

}  // namespace Marlow::Trellis::Runner
