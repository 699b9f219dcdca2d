#pragma once
// PhaseComponent: lets a scene object follow the level phases without the phases knowing it.
//
// It names the LevelPhase types during which its entity's IPhaseComponentController (a PhaseObject or a
// PhaseScreen) is enabled, and registers itself for each of them with the PhaseComponentRegistry when it
// is created (Awake; set levelPhases before). The controller then calls the hooks below around each
// phase change (LevelController.h):
//   OnBeforeEnter / OnAfterEnter:  Enable() when enableOn is BeforeEnter / AfterEnter
//   OnBeforeExit / OnAfterExit:    Disable() when disableOn is BeforeExit / AfterExit
//   OnLevelReset:                  Disable()
// A component with no controller on its entity logs an error when created and does nothing later.
#include <vector>

#include "Trellis/Levels/IPhaseComponentController.h"
#include "Trellis/Levels/PhaseType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

enum class EnableOn { BeforeEnter = 0, AfterEnter = 1 };
enum class DisableOn { BeforeExit = 0, AfterExit = 1 };

class PhaseComponent : public Engine::Component {
public:
    EnableOn enableOn = EnableOn::AfterEnter;
    DisableOn disableOn = DisableOn::BeforeExit;
    std::vector<PhaseType> levelPhases;

    // The controller found on the same entity when created; null when none (or destroyed).
    IPhaseComponentController* PhaseComponentController() const;

    void OnBeforeEnter();
    void OnAfterEnter();
    void OnBeforeExit();
    void OnAfterExit();
    void OnLevelReset();

protected:
    // Finds the controller, then registers for each phase type in list order.
    void Awake() override;

private:
    void EnableController();
    void DisableController();

    Engine::Ref<Engine::Component> controller;
};

}  // namespace Marlow::Trellis::Levels
