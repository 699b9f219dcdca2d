/*
 * Runs the engine's grid start, then hands the group and its flag to the DisableAfterFirstLayout
 * coroutine.
 */
#include "Plinth/UI/Layout/MwGridLayoutGroup.h"

#include "Plinth/UI/Layout/LayoutFreeze.h"

namespace Marlow::Plinth::UI {

void MwGridLayoutGroup::Start() {
    Engine::UI::GridLayoutGroup::Start();
    StartCoroutine(DisableAfterFirstLayout(this, DisableInPlayMode));
}

}  // namespace Marlow::Plinth::UI
