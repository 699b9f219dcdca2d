#pragma once
// RunSafe: runs an action on the blackboard's T when there is one (and the action is set).
//
//   BlackboardExtensions::RunSafe<TallyScreen>(bb, [](TallyScreen& screen) { screen.Hide(); });
//
// The blackboard never hands out destroyed objects, so "there is one" means a live one.
#include <functional>

#include "engine/core/Errors.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB::BlackboardExtensions {

template <typename T>
void RunSafe(const Blackboard& blackboard, const std::function<void(T&)>& action) {
    if (!action) return;
    if (T* obj = blackboard.Get<T>()) action(*obj);
}

// The blackboard must be there.
template <typename T>
void RunSafe(const Blackboard* blackboard, const std::function<void(T&)>& action) {
    if (!blackboard) throw Engine::ArgumentError("blackboard");
    RunSafe<T>(*blackboard, action);
}

}  // namespace Marlow::Plinth::BB::BlackboardExtensions
