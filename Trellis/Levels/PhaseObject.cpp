/*
 * Switches its whole entity, PhaseComponent included, on and off through the two controller calls.
 */
#include "Trellis/Levels/PhaseObject.h"

#include "engine/core/Entity.h"

namespace Marlow::Trellis::Levels {

void PhaseObject::Enable() { GetEntity()->SetActive(true); }

void PhaseObject::Disable() { GetEntity()->SetActive(false); }

}  // namespace Marlow::Trellis::Levels
