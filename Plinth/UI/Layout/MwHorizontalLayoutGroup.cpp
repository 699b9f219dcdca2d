/*
 * Runs the engine's horizontal start first, then starts the DisableAfterFirstLayout coroutine with
 * the group and its flag.
 */
#include "Plinth/UI/Layout/MwHorizontalLayoutGroup.h"

#include "Plinth/UI/Layout/LayoutFreeze.h"

namespace Marlow::Plinth::UI {

void MwHorizontalLayoutGroup::Start() {
    Engine::UI::HorizontalLayoutGroup::Start();
    StartCoroutine(DisableAfterFirstLayout(this, DisableInPlayMode));
}

}  // namespace Marlow::Plinth::UI
