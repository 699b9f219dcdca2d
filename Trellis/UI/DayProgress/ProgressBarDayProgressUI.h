#pragma once
// ProgressBarDayProgressUI: the day's progress as a bar filled to the completed share of its levels.
#include "Trellis/UI/DayProgress/DayProgressUI.h"
#include "Trellis/UI/Progress/ProgressBar.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::UI {

class ProgressBarDayProgressUI : public DayProgressUI {
public:
    Engine::Ref<UI::ProgressBar> ProgressBar;

    // levelCountInDay must be at least 1.
    void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;
    Engine::Routine UpdateStateRoutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                       bool animate) override;

private:
    float Fraction(int currentLevelInDayIndex, int levelCountInDay) const;
};

}  // namespace Marlow::Trellis::UI
