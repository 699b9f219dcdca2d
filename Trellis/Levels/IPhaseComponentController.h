#pragma once
// IPhaseComponentController: what a PhaseComponent switches on and off (PhaseObject, PhaseScreen).
namespace Marlow::Trellis::Levels {

class IPhaseComponentController {
public:
    virtual ~IPhaseComponentController() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace Marlow::Trellis::Levels
