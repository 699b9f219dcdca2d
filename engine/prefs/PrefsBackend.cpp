/*
 * Counts nested transactions and calls the derived class's hooks only at the outermost begin and
 * end.
 */
#include "engine/prefs/PrefsBackend.h"

#include "engine/core/Log.h"

namespace Engine {

void PrefsBackend::BeginTransaction(std::string_view name) {
    if (depth++ > 0) return;
    abandoned = false;
    transactionName = name;
    OnBeginTransaction();
}

void PrefsBackend::EndTransaction(bool keep) {
    if (depth == 0) {
        Log::Error("Stored preferences: a transaction was ended that was never begun; ignored.");
        return;
    }
    // Stays set until the next outermost begin, so a later outer end with keep = true still rolls
    // back.
    if (!keep) abandoned = true;
    if (--depth > 0) return;
    if (abandoned) {
        Log::Error("Stored preferences: the save '" + transactionName +
                   "' was abandoned by an error; none of its changes are kept.");
        OnRollbackTransaction();
    } else
        OnCommitTransaction();
    // Cleared after the hooks, which may still need the name.
    transactionName.clear();
}

}  // namespace Engine
