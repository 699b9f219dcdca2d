#pragma once
// PhaseObject: a phase-component controller that activates and deactivates its own entity. The entity
// also carries the PhaseComponent that names the phases.
#include "Trellis/Levels/IPhaseComponentController.h"
#include "engine/core/Component.h"

namespace Marlow::Trellis::Levels {

class PhaseObject : public Engine::Component, public IPhaseComponentController {
public:
    void Enable() override;
    void Disable() override;
};

}  // namespace Marlow::Trellis::Levels
