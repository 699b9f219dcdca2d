/*
 * Switches the page's entity before raising the matching event, so listeners run after the
 * SetActive call.
 */
#include "Plinth/UI/Tabs/TabPanel.h"

#include "engine/core/Entity.h"

namespace Marlow::Plinth::UI {

void TabPanel::Show() {
    GetEntity()->SetActive(true);
    OnShow.Invoke();
}

void TabPanel::Hide() {
    GetEntity()->SetActive(false);
    OnHide.Invoke();
}

}  // namespace Marlow::Plinth::UI
