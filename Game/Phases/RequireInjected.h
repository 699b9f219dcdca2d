#pragma once
// RequireInjected: the collaborator a phase took from the blackboard, or an error naming what is missing
// (which the engine logs with the phase's routine or callback as context).
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

template <typename T>
T& RequireInjected(const Engine::Ref<T>& injected, const std::string& phaseName) {
    if (T* found = injected.Get()) return *found;
    throw Engine::MissingReferenceError("The phase '" + phaseName + "' found no " + Engine::ShortTypeName<T>() +
                                        " on the level's blackboard.");
}
