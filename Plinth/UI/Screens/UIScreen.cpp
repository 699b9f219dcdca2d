/*
 * Switches a screen's canvas, particle emitters and soft masks together, around awaitable show and
 * hide routines. SetActive only starts SetActiveRoutine, which orders the switch, the animation
 * and the event. Awake collects the emitters and masks once, so those added later are not
 * switched.
 */
#include "Plinth/UI/Screens/UIScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Plinth::UI {

void UIScreen::Awake() {
    if (!Canvas) Canvas.Reset(GetComponent<Engine::UI::Canvas>());
    for (Engine::ParticleSystem* emitter : GetEntity()->GetComponentsInChildren<Engine::ParticleSystem>(false))
        particles.emplace_back(emitter);
    for (Engine::UI::SoftMask* mask : GetEntity()->GetComponentsInChildren<Engine::UI::SoftMask>(false))
        softMasks.emplace_back(mask);
    InstantHide();
}

void UIScreen::SetActive(bool isActive) { StartCoroutine(SetActiveRoutine(isActive)); }

void UIScreen::InstantHide() { SwitchParts(false); }

Engine::Routine UIScreen::Show() { co_return; }

Engine::Routine UIScreen::Hide() { co_return; }

Engine::Routine UIScreen::SetActiveRoutine(bool isActive) {
    if (isActive) {
        SwitchParts(true);
        co_await Show();
        OnShow.Invoke();
    } else {
        // The parts stay on until the hide routine ends; switching them off first would make its
        // animation invisible.
        co_await Hide();
        SwitchParts(false);
        OnHide.Invoke();
    }
}

void UIScreen::SwitchParts(bool on) {
    // Without a canvas this throws before any emitter or mask is touched.
    RequireCanvas().SetEnabled(on);
    // An emitter or mask destroyed since Awake leaves an empty reference, which is passed over.
    for (const auto& emitter : particles)
        if (emitter) emitter->SetEnabled(on);
    for (const auto& mask : softMasks)
        if (mask) mask->SetEnabled(on);
}

Engine::UI::Canvas& UIScreen::RequireCanvas() const {
    if (Engine::UI::Canvas* canvas = Canvas.Get()) return *canvas;
    throw Engine::MissingReferenceError("The screen '" + GetName() +
                                        "' has no Canvas: set UIScreen::Canvas or put a Canvas on its entity.");
}

}  // namespace Marlow::Plinth::UI
