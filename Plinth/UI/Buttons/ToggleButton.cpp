/*
 * Finds or adds the image once in Awake, after which SetState only swaps its sprite; a call made
 * while no image is held throws instead of being ignored.
 */
#include "Plinth/UI/Buttons/ToggleButton.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Plinth::UI {

void ToggleButton::Awake() {
    buttonImage = GetComponent<Engine::UI::Image>();
    if (!buttonImage) buttonImage = GetEntity()->AddComponent<Engine::UI::Image>();
}

void ToggleButton::SetState(bool on) {
    if (!buttonImage) throw Engine::MissingReferenceError("ToggleButton '" + GetName() + "' has no image to show its state on.");
    buttonImage->sprite = on ? OnImage : OffImage;
}

}  // namespace Marlow::Plinth::UI
