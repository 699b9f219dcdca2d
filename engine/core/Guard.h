#pragma once
// Runs an engine callback; whatever escapes it is logged as an error with the context object, and the
// frame goes on with the other callbacks.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

void LogException(std::exception_ptr error, const Object* context);

template <typename F>
bool Guarded(const Object* context, F&& callback) {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (...) {
        LogException(std::current_exception(), context);
        return false;
    }
}

}  // namespace Engine
