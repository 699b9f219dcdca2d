#pragma once
// The freezing behaviour the Mw layout groups share: lay the children out once in the first frame, then
// switch the group off so the layout is not computed again. There is no edit mode in this engine, so a
// running game is always in play mode.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Marlow::Plinth::UI {

inline Engine::Routine DisableAfterFirstLayout(Engine::Component* group, const bool& disableInPlayMode) {
    co_await Engine::NextFrame();
    if (disableInPlayMode) group->SetEnabled(false);
}

}  // namespace Marlow::Plinth::UI
