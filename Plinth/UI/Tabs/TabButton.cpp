/*
 * Wraps the Button on its own entity for click listeners and background changes. Awake has to run
 * first, because Subscribe and ChangeBackground throw while the button is unset.
 */
#include "Plinth/UI/Tabs/TabButton.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/ui/Image.h"

namespace Marlow::Plinth::UI {

void TabButton::Awake() { button = GetComponent<Engine::UI::Button>(); }

void TabButton::Subscribe(std::function<void()> action) {
    if (!button) throw Engine::MissingReferenceError("TabButton '" + GetName() + "' has no button to subscribe to.");
    button->onClick.AddListener(std::move(action));
}

void TabButton::ChangeBackground(const Engine::Ref<Engine::Sprite>& sprite) {
    if (!button) throw Engine::MissingReferenceError("TabButton '" + GetName() + "' has no button to change.");
    // The cast gives null both for an unset target graphic and for one that is not an Image, so
    // both end in the error below.
    auto* image = dynamic_cast<Engine::UI::Image*>(button->targetGraphic.Get());
    if (!image) throw Engine::MissingReferenceError("TabButton '" + GetName() + "' has no target image.");
    image->sprite = sprite;
}

}  // namespace Marlow::Plinth::UI
