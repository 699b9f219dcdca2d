/*
 * Moves two buttons between their shown and hidden places by changing only their anchored X. Awake
 * records the shown places, and both the instant and the sliding methods use those values, so it
 * has to run before them. The Show and Hide routines pick targets and a duration from the
 * settings, then share Slide. A button that is not assigned is skipped throughout.
 */
#include "Trellis/UI/Controls/ConfirmCancelControls.h"

#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::UI {

namespace {

Engine::RectTransform* RectOf(const Engine::Ref<Engine::UI::Button>& button) {
    return button ? button->GetEntity()->GetRectTransform() : nullptr;
}

void SetX(Engine::RectTransform* rect, float x) {
    if (rect) rect->anchoredPosition.x = x;
}

}  // namespace

void ConfirmCancelControls::Awake() {
    // The shown positions must be read before InstantHide overwrites them; in the other order the
    // buttons would later be shown at their hidden places.
    resetButtonRectTransform = RectOf(resetButton);
    confirmButtonRectTransform = RectOf(confirmButton);
    if (resetButtonRectTransform) resetButtonInitialXPosition = resetButtonRectTransform->anchoredPosition.x;
    if (confirmButtonRectTransform) confirmButtonInitialXPosition = confirmButtonRectTransform->anchoredPosition.x;
    InstantHide(true, true);
}

void ConfirmCancelControls::InstantShow(bool showReset, bool showConfirm) {
    if (showReset) SetX(resetButtonRectTransform.Get(), resetButtonInitialXPosition);
    if (showConfirm) SetX(confirmButtonRectTransform.Get(), confirmButtonInitialXPosition);
}

// The hidden place is an absolute X, not an offset from the shown one: with a distance of 300 the
// reset button goes to -300 and the confirm button to 300, wherever they were laid out.
void ConfirmCancelControls::InstantHide(bool hideReset, bool hideConfirm) {
    const float distance = RequireSettings().ControlsHideDistance();
    if (hideReset) SetX(resetButtonRectTransform.Get(), -distance);
    if (hideConfirm) SetX(confirmButtonRectTransform.Get(), distance);
}

// Settings are read at the call and passed to Slide by value, so a running slide keeps its targets
// and duration even if the settings change.
Engine::Routine ConfirmCancelControls::ShowRoutine(bool showReset, bool showConfirm) {
    return Slide(showReset, showConfirm, resetButtonInitialXPosition, confirmButtonInitialXPosition,
                 RequireSettings().ControlsAppearDuration());
}

Engine::Routine ConfirmCancelControls::HideRoutine(bool hideReset, bool hideConfirm) {
    const ConfirmCancelControlsSettings& settings = RequireSettings();
    return Slide(hideReset, hideConfirm, -settings.ControlsHideDistance(), settings.ControlsHideDistance(),
                 settings.ControlsDisappearDuration());
}

void ConfirmCancelControls::Hide() { StartCoroutine(HideRoutine(true, true)); }

Engine::Routine ConfirmCancelControls::Slide(bool moveReset, bool moveConfirm, float resetX, float confirmX,
                                             float duration) {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    // Joined tweens run side by side, so moving both buttons takes one duration, not two. The
    // flags and references are tested here, so the sequence may hold two tweens, one or none.
    if (moveReset && resetButtonRectTransform)
        sequence.Join(Engine::Tweens::AnchorPosX(resetButtonRectTransform.Get(), resetX, duration));
    if (moveConfirm && confirmButtonRectTransform)
        sequence.Join(Engine::Tweens::AnchorPosX(confirmButtonRectTransform.Get(), confirmX, duration));
    co_await sequence.WaitForCompletion();
}

}  // namespace Marlow::Trellis::UI
