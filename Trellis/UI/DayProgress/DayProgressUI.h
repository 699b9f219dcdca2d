#pragma once
// DayProgressUI: shows the levels of the current day; a game screen calls it with the day's figures.
// Advancing with animation plays the level-complete sound and haptic of DayProgressSettings.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::UI {

class DayProgressUI : public Engine::Component {
public:
    void UpdateUIState(int currentLevelInDay, int currentDayIndex, int levelCountInDay, bool animate = true);
    Engine::Routine UpdateUIStateRoutine(int currentLevelInDay, int currentDayIndex, int levelCountInDay,
                                         bool animate = true);
    void PlayEffects();

    virtual void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) = 0;
    virtual Engine::Routine UpdateStateRoutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                               bool animate) = 0;
};

}  // namespace Marlow::Trellis::UI
