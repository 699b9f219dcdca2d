#pragma once
// TabGroup: a tab strip. Before its first frame it takes the active TabButtons and TabPanels among its
// descendants, in hierarchy order, and pairs button i with panel i; a click selects that button's tab.
// Every panel must be active when the scene starts: an inactive one is not found, and the buttons after
// it would pair with the wrong panels. Enabling the group again selects the first tab.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Marlow::Plinth::UI {

class TabButton;
class TabPanel;

class TabGroup : public Engine::Component {
public:
    Engine::Ref<Engine::Sprite> SelectedTabBackground;
    Engine::Ref<Engine::Sprite> DeselectedTabBackground;

    // Selects the first button's tab, once the lists are taken.
    void PreselectFirstTab();
    // Shows the tab's panel (when it has one) with the selected background, then ResetTabs.
    void OnTabSelected(TabButton* tab);
    // Every other button gets the deselected background and its panel, if any, is hidden.
    void ResetTabs();

    TabButton* SelectedTab() const { return selectedTab.Get(); }
    const std::vector<Engine::Ref<TabButton>>& TabButtons() const { return tabButtons; }
    const std::vector<Engine::Ref<TabPanel>>& TabPanels() const { return tabPanels; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::vector<Engine::Ref<TabButton>> tabButtons;
    std::vector<Engine::Ref<TabPanel>> tabPanels;
    bool listsTaken = false;
    Engine::Ref<TabButton> selectedTab;
};

}  // namespace Marlow::Plinth::UI
