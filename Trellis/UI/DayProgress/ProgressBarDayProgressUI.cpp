/*
 * Shows the day's progress by turning the level index and level count into a fill fraction for one
 * bar. Fraction also checks the input and the bar reference, so the update methods call it before
 * they touch ProgressBar. Without animation the bar is filled directly; with it, UpdateState
 * starts UpdateStateRoutine as a coroutine on this component.
 */
#include "Trellis/UI/DayProgress/ProgressBarDayProgressUI.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace Marlow::Trellis::UI {

float ProgressBarDayProgressUI::Fraction(int currentLevelInDayIndex, int levelCountInDay) const {
    if (levelCountInDay < 1)
        throw Engine::ArgumentError("levelCountInDay", "The day progress bar '" + GetName() +
                                                           "' needs a day of at least one level, not " +
                                                           std::to_string(levelCountInDay) + ".");
    if (!ProgressBar) throw Engine::MissingReferenceError("The day progress '" + GetName() + "' has no ProgressBar.");
    // Both operands are cast first because integer division would give 0 until the day is
    // complete; 3 of 4 levels gives 0.75. The result is not clamped here.
    return static_cast<float>(currentLevelInDayIndex) / static_cast<float>(levelCountInDay);
}

void ProgressBarDayProgressUI::UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                           bool animate) {
    // Computed even when the routine below will compute it again, so a bad count or missing bar
    // throws to the caller before a coroutine is started.
    const float fraction = Fraction(currentLevelInDayIndex, levelCountInDay);
    if (!animate) {
        ProgressBar->Fill(fraction);
        return;
    }
    StartCoroutine(UpdateStateRoutine(currentLevelInDayIndex, currentDayIndex, levelCountInDay, true));
}

Engine::Routine ProgressBarDayProgressUI::UpdateStateRoutine(int currentLevelInDayIndex, int currentDayIndex,
                                                             int levelCountInDay, bool animate) {
    const float fraction = Fraction(currentLevelInDayIndex, levelCountInDay);
    if (!animate) {
        ProgressBar->Fill(fraction);
        co_return;
    }
    // At the start of a day the bar is emptied first; otherwise the animation would run backwards
    // from the fill left by the day before.
    if (std::fabs(fraction) < 1e-6f) ProgressBar->Fill(fraction);
    co_await ProgressBar->AnimateFillRoutine(fraction);
}

}  // namespace Marlow::Trellis::UI
