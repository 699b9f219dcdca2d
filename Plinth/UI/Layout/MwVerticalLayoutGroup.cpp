/*
 * Runs the engine's vertical start, then passes the group and its flag to the
 * DisableAfterFirstLayout coroutine.
 */
#include "Plinth/UI/Layout/MwVerticalLayoutGroup.h"

#include "Plinth/UI/Layout/LayoutFreeze.h"

namespace Marlow::Plinth::UI {

void MwVerticalLayoutGroup::Start() {
    Engine::UI::VerticalLayoutGroup::Start();
    StartCoroutine(DisableAfterFirstLayout(this, DisableInPlayMode));
}

}  // namespace Marlow::Plinth::UI
