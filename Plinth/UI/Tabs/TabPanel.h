#pragma once
// TabPanel: the page a tab shows. Show and Hide switch its entity on and off.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace Marlow::Plinth::UI {

class TabPanel : public Engine::Component {
public:
    Engine::Event<> OnShow;
    Engine::Event<> OnHide;

    // Activates the entity, then raises OnShow.
    void Show();
    // Deactivates the entity, then raises OnHide.
    void Hide();
};

}  // namespace Marlow::Plinth::UI
