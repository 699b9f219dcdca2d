/*
 * Puts the level-complete effects in front of a widget update whose drawing is left to subclasses.
 * Both entry points play the effects only when animating, then pass the figures on unchanged, one
 * to UpdateState and the other to UpdateStateRoutine, which it awaits.
 */
#include "Trellis/UI/DayProgress/DayProgressUI.h"

#include <exception>
#include <string>

#include "Trellis/UI/DayProgress/DayProgressSettings.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::UI {

// The level figure acts as a count of completed levels in the icon and bar widgets: 2 marks the
// first two icons as completed.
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
    // The advance is shown whether or not its sound and haptic can be played.
    try {
        // Sound and haptic share one try block, so an exception from the sound also skips the
        // haptic; it is logged and the update still follows.
        settings->LevelCompleteSFX().Play();
        if (settings->LevelCompleteHaptic()) settings->LevelCompleteHaptic()->Play();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The day progress cannot play its effects: ") + error.what(), this);
    }
}

}  // namespace Marlow::Trellis::UI
