#include "Trellis/UI/DayProgress/DayProgressUI.h"

#include "Trellis/UI/DayProgress/DayProgressSettings.h"

namespace Marlow::Trellis::UI {

void DayProgressUI::UpdateUIState(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate) {
    if (animate) PlayEffects();
    UpdateState(currentLevelInDay, currentDayIndex, levelCountInDay, animate);
}

Engine::Routine DayProgressUI::UpdateUIStateRoutine(int currentLevelInDay, int currentDayIndex, int levelCountInDay,
                                                    bool animate) {
    if (animate) PlayEffects();
    co_await UpdateStateRoutine(currentLevelInDay, currentDayIndex, levelCountInDay, animate);
}

void DayProgressUI::PlayEffects() {
    const DayProgressSettings* settings = DayProgressSettings::GlobalInstance();
    if (!settings) return;  // no effects configured
    settings->LevelCompleteSFX().Play();
    if (settings->LevelCompleteHaptic()) settings->LevelCompleteHaptic()->Play();
}

}  // namespace Marlow::Trellis::UI
