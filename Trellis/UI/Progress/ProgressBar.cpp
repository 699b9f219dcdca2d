/*
 * Drives a fill image either at once, through Fill, or over time, through a tween that reads and
 * writes the same fill amount. The routine overloads share one path that waits for the tween and
 * frames it with the settings' haptic. Without a fill image, setting does nothing and reading
 * gives 0.
 */
#include "Trellis/UI/Progress/ProgressBar.h"

#include "engine/core/Entity.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::UI {

void ProgressBar::Awake() { ResetProgress(); }

void ProgressBar::Show() {
    if (ProgressHolder) ProgressHolder->SetActive(true);
}

void ProgressBar::Hide() {
    if (ProgressHolder) ProgressHolder->SetActive(false);
}

void ProgressBar::ResetProgress() { Fill(0.0f); }

void ProgressBar::Fill(float fillPercent) {
    if (ProgressFill) ProgressFill->SetFillAmount(fillPercent);
}

float ProgressBar::GetCurrentFill() const { return ProgressFill ? ProgressFill->fillAmount() : 0.0f; }

Engine::Tween ProgressBar::FillTween(float fillPercent, float duration) {
    // The tween's callbacks hold their own Ref and test it on each call, since the image can be
    // gone before the tween ends.
    Engine::Ref<Engine::UI::Image> fill = ProgressFill;
    return Engine::Tweens::To([fill] { return fill ? fill->fillAmount() : 0.0f; },
                              [fill](float value) {
                                  if (fill) fill->SetFillAmount(value);
                              },
                              fillPercent, duration)
        .SetTarget(ProgressFill.Get());
}

void ProgressBar::AnimateFill(float fillPercent) {
    if (ProgressFill) FillTween(fillPercent, RequireSettings().AnimatedFillDuration());
}

Engine::Routine ProgressBar::AnimateFillRoutine(float fillPercent) {
    return AnimateFillRoutine(fillPercent, RequireSettings().AnimatedFillDuration());
}

Engine::Routine ProgressBar::AnimateFillRoutine(float fillPercent, float animatedFillDuration) {
    const ProgressBarSettings& settings = RequireSettings();
    if (settings.AnimationHaptic()) settings.AnimationHaptic()->Play();
    if (ProgressFill) co_await FillTween(fillPercent, animatedFillDuration).SetEase(settings.Ease()).WaitForCompletion();
    // With no fill image there is nothing to wait for, so the haptic stops right after it starts.
    if (settings.AnimationHaptic()) settings.AnimationHaptic()->Stop();
}

}  // namespace Marlow::Trellis::UI
