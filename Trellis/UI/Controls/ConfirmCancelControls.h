#pragma once
// ConfirmCancelControls: a reset button and a confirm button that slide in sideways while a choice is
// pending and out again, the reset button to the left and the confirm button to the right. It only
// moves them; what a click does is wired by its users on ResetButton() and ConfirmButton().
// The buttons' anchored X when the component is created is their shown place; it then hides them at once.
#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/UI/Controls/ConfirmCancelControlsSettings.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"

namespace Engine {
class RectTransform;
}

namespace Marlow::Trellis::UI {

class ConfirmCancelControls : public Plinth::SettingsAwareBehaviour<ConfirmCancelControlsSettings> {
public:
    Engine::Ref<Engine::UI::Button> resetButton;
    Engine::Ref<Engine::UI::Button> confirmButton;

    Engine::UI::Button* ResetButton() const { return resetButton.Get(); }
    Engine::UI::Button* ConfirmButton() const { return confirmButton.Get(); }

    void InstantShow(bool showReset = true, bool showConfirm = true);
    void InstantHide(bool hideReset = true, bool hideConfirm = true);
    // Slide the chosen buttons; each ends when its slide is complete. Slides are not exclusive: one
    // started while another runs drives the same positions.
    Engine::Routine ShowRoutine(bool showReset = true, bool showConfirm = true);
    Engine::Routine HideRoutine(bool hideReset = true, bool hideConfirm = true);
    // Starts HideRoutine(true, true) on this component.
    void Hide();

    float ResetButtonInitialXPosition() const { return resetButtonInitialXPosition; }
    float ConfirmButtonInitialXPosition() const { return confirmButtonInitialXPosition; }

protected:
    void Awake() override;

private:
    Engine::Routine Slide(bool moveReset, bool moveConfirm, float resetX, float confirmX, float duration);

    Engine::Ref<Engine::RectTransform> resetButtonRectTransform;
    Engine::Ref<Engine::RectTransform> confirmButtonRectTransform;
    float resetButtonInitialXPosition = 0.0f;
    float confirmButtonInitialXPosition = 0.0f;
};

}  // namespace Marlow::Trellis::UI
