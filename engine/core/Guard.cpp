/*
 * Logs a captured exception by rethrowing it, which recovers its type and message; anything not
 * derived from std::exception is logged without details.
 */
#include "engine/core/Guard.h"

#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

namespace Engine {

void LogException(std::exception_ptr error, const Object* context) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(ShortTypeName(typeid(e)) + ": " + e.what(), context);
    } catch (...) {
        Log::Error("Unknown exception", context);
    }
}

}  // namespace Engine
