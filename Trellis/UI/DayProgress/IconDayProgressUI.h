#pragma once
// IconDayProgressUI: the day's levels as a row of icons, completed ones with the completed sprite; the
// icon of the level just completed pops when the widget advances with animation. Icons are made from
// IconTemplate as days need them and are kept (deactivated when a day has fewer levels).
// When created, it destroys the placeholders under LayoutGroup.
#include <optional>
#include <vector>

#include "Trellis/UI/DayProgress/DayProgressIconSettings.h"
#include "Trellis/UI/DayProgress/DayProgressUI.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Marlow::Trellis::UI {

class IconDayProgressUI : public DayProgressUI {
public:
    Engine::Ref<Engine::UI::LayoutGroup> LayoutGroup;
    Engine::Ref<Engine::Template> IconTemplate;  // its root carries a UI image
    // These settings instead of the global DayProgressIconSettings, when set.
    Engine::Ref<DayProgressIconSettings> IconSettings;

    void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;
    Engine::Routine UpdateStateRoutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                       bool animate) override;

    const std::vector<Engine::Ref<Engine::UI::Image>>& CurrentIcons() const { return currentIcons; }

protected:
    void Awake() override;

private:
    DayProgressIconSettings& RequireIconSettings() const;
    void CreateIcons(int levelCountInDay);
    void UpdateIcons(int currentLevelInDayIndex, int currentDayIndex, const DayProgressIconSettings& iconSettings);
    // The pop of the icon of the level just completed; null when there is no such icon.
    std::optional<Engine::Sequence> AnimateLastIcon(int currentLevelInDayIndex, const DayProgressIconSettings& iconSettings);

    std::vector<Engine::Ref<Engine::UI::Image>> currentIcons;
};

}  // namespace Marlow::Trellis::UI
