/*
 * Pointer events set two flags, pointerDown and pointerInside, and a SelectionState is derived
 * from them and from whether the button can be used. The pointer handlers and Update go through
 * ComputeState, which walks the canvas groups, while OnUIPass is given the groups' verdict. Each
 * route ends in ApplyState, which stores the state and then drives the chosen transition. Clicks
 * stand apart: they invoke onClick and leave the state alone.
 */
#include "engine/ui/Button.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine::UI {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetEntity());
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown = true;
    ApplyState(ComputeState(), false);
}

void Button::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Released over the button the state falls back to Highlighted, released elsewhere to Normal.
    pointerDown = false;
    ApplyState(ComputeState(), false);
}

void Button::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState(ComputeState(), false);
}

void Button::OnPointerExit(PointerEventData&) {
    // pointerDown is kept, so a pointer that slides off and back while still held shows Pressed
    // again.
    pointerInside = false;
    ApplyState(ComputeState(), false);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Awake() {
    if (targetGraphic.IsUnset()) targetGraphic.Reset(GetComponent<Graphic>());
}

void Button::OnEnable() { ApplyState(ComputeState(), true); }

void Button::OnDisable() {
    // Cleared so that a button enabled again does not start from stale pointer flags.
    pointerDown = pointerInside = false;
    // Normal is given outright because ComputeState answers Disabled for a button that is not
    // active and enabled.
    ApplyState(SelectionState::Normal, true);
}

void Button::Update() {
    // Interactable flags and canvas groups change without telling the button. A button the UI pass saw
    // last frame is kept up to date by that pass; others (outside any drawn canvas) look for themselves.
    if (passFrame + 1 >= Time::frameCount()) return;
    // With passFrame 41, frame 42 still counts as covered and this check first runs in frame 43.
    SelectionState next = ComputeState();
    // Applied on a change only: CrossFadeColor restarts its clock at each call, so a call every
    // frame would keep the fade from finishing.
    if (next != state) ApplyState(next, false);
}

void Button::OnUIPass(bool groupsAllowInteraction, long long frame) {
    passFrame = frame;
    if (!IsActiveAndEnabled()) return;
    SelectionState next = StateFor(interactable && groupsAllowInteraction);
    if (next != state) ApplyState(next, false);
}

Button::SelectionState Button::ComputeState() const { return StateFor(IsInteractable()); }

Button::SelectionState Button::StateFor(bool canInteract) const {
    // The order ranks the states: not interactable beats both pointer flags, and Pressed must be
    // tested before Highlighted because it also needs the pointer inside. Selected is never
    // returned here.
    if (!canInteract) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::ApplyState(SelectionState next, bool instant) {
    // Stored before the early returns below, so the state stays right with no transition or no
    // graphic.
    state = next;
    switch (transition) {
        case Transition::None: return;
        case Transition::ColorTint: {
            Graphic* g = targetGraphic.Get();
            if (!g) return;
            Color c = colors.normalColor;
            switch (next) {
                case SelectionState::Normal: c = colors.normalColor; break;
                case SelectionState::Highlighted: c = colors.highlightedColor; break;
                case SelectionState::Pressed: c = colors.pressedColor; break;
                case SelectionState::Selected: c = colors.selectedColor; break;
                case SelectionState::Disabled: c = colors.disabledColor; break;
            }
            // The two flags make the fade run on unscaled time and include alpha, which the
            // half-transparent default disabledColor relies on.
            g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
            return;
        }
        case Transition::SpriteSwap: {
            auto* image = dynamic_cast<Image*>(targetGraphic.Get());
            if (!image) return;
            Ref<Sprite> s;
            switch (next) {
                // The reference stays unset, so the assignment below removes the override left by
                // an earlier state.
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
                case SelectionState::Pressed: s = spriteState.pressedSprite; break;
                case SelectionState::Selected: s = spriteState.selectedSprite; break;
                case SelectionState::Disabled: s = spriteState.disabledSprite; break;
            }
            image->overrideSprite = s;
            return;
        }
        case Transition::Animation: {
            const std::string* trigger = &animationTriggers.normalTrigger;
            switch (next) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: trigger = &animationTriggers.highlightedTrigger; break;
                case SelectionState::Pressed: trigger = &animationTriggers.pressedTrigger; break;
                case SelectionState::Selected: trigger = &animationTriggers.selectedTrigger; break;
                case SelectionState::Disabled: trigger = &animationTriggers.disabledTrigger; break;
            }
            onTransitionTrigger.Invoke(*trigger);
            return;
        }
    }
}

}  // namespace Engine::UI
