/*
 * Ties a backend transaction to a scope.
 */
#include "engine/prefs/PrefsTransaction.h"

#include <exception>

#include "engine/prefs/Prefs.h"

namespace Engine {

PrefsTransaction::PrefsTransaction(std::string_view name)
    : backend(Prefs::Backend()), exceptionsAtStart(std::uncaught_exceptions()) {
    backend.BeginTransaction(name);
}

// Comparing counts lets a scope opened during unwinding still commit: one exception before, one
// after, 1 <= 1.
PrefsTransaction::~PrefsTransaction() { backend.EndTransaction(std::uncaught_exceptions() <= exceptionsAtStart); }

}  // namespace Engine
