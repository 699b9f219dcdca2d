/*
 * Pairs tab buttons with panels by index and keeps one tab selected. Start fills both lists,
 * subscribes to the buttons and selects the first tab; later clicks and re-enabling also end in
 * OnTabSelected. That method sets selectedTab before calling ResetTabs, which relies on it to
 * spare the chosen tab.
 */
#include "Plinth/UI/Tabs/TabGroup.h"

#include <fmt/format.h>

#include "Plinth/UI/Tabs/TabButton.h"
#include "Plinth/UI/Tabs/TabPanel.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Marlow::Plinth::UI {

void TabGroup::Start() {
    for (TabButton* button : GetEntity()->GetComponentsInChildren<TabButton>()) tabButtons.emplace_back(button);
    for (TabPanel* panel : GetEntity()->GetComponentsInChildren<TabPanel>()) tabPanels.emplace_back(panel);
    listsTaken = true;
    for (const auto& button : tabButtons) {
        // The listener captures references instead of raw pointers, so a click after the group or
        // the button is destroyed does nothing.
        Engine::Ref<TabButton> tab = button;
        Engine::Ref<TabGroup> self(this);
        button->Subscribe([self, tab] {
            if (self && tab) self->OnTabSelected(tab.Get());
        });
    }
    // A mismatch is logged and the group carries on: with 3 buttons and 2 panels, selecting the
    // third button hides both panels and shows none.
    if (tabButtons.size() != tabPanels.size())
        Engine::Log::Error(fmt::format("The number of tab buttons and panels does not match. TabButtons({0}) - TabPanel({1})",
                                       tabButtons.size(), tabPanels.size()),
                           this);
    PreselectFirstTab();
}

void TabGroup::OnEnable() { PreselectFirstTab(); }

void TabGroup::PreselectFirstTab() {
    // Calls made before Start has filled the lists do nothing; Start makes the first selection
    // itself.
    if (!listsTaken || tabButtons.empty()) return;
    OnTabSelected(tabButtons.front().Get());
}

void TabGroup::OnTabSelected(TabButton* tab) {
    selectedTab.Reset(tab);
    if (!tab) return;
    tab->ChangeBackground(SelectedTabBackground);
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        if (tabButtons[i].Get() != tab) continue;
        if (i < tabPanels.size() && tabPanels[i]) tabPanels[i]->Show();
        break;
    }
    ResetTabs();
}

void TabGroup::ResetTabs() {
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton* button = tabButtons[i].Get();
        if (!button || button == selectedTab.Get()) continue;
        button->ChangeBackground(DeselectedTabBackground);
        if (i < tabPanels.size() && tabPanels[i]) tabPanels[i]->Hide();
    }
}

}  // namespace Marlow::Plinth::UI
