#pragma once
// PhaseScreen: a full-screen UI layer that follows the phases: its PhaseComponent (on the same entity)
// shows it with SetActive(true) and hides it with SetActive(false), animations included.
#include "Plinth/UI/Screens/UIScreen.h"
#include "Trellis/Levels/IPhaseComponentController.h"

namespace Marlow::Trellis::Levels {

class PhaseScreen : public Plinth::UI::UIScreen, public IPhaseComponentController {
public:
    void Enable() override { SetActive(true); }
    void Disable() override { SetActive(false); }

protected:
    PhaseScreen() = default;
};

}  // namespace Marlow::Trellis::Levels
