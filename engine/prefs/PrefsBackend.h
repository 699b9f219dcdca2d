#pragma once
// Where stored preferences live. Prefs (Prefs.h) forwards every call to the installed backend.
// Backends are used from the main thread only; none of them locks.
//
// Transactions: the writes between BeginTransaction and EndTransaction are one logical save (a level
// completed, a reset, a reward). A backend that stores them makes them durable together, in one flush, or
// not at all. Pairs nest; only the outermost one ends the save. Ending it with keep = false (or having
// ended an inner pair so) rolls every write of the save back, in memory as well. Reads inside a
// transaction see its writes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace Engine {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The value under the key, of whatever kind it was stored as; nothing when the key is missing.
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    // Replaces the key's value and kind. A backend that cannot persist the change logs an error and
    // still keeps the value for the rest of the run.
    virtual void Set(std::string_view key, PrefValue value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Why changes are not reaching lasting storage ("the disk is full"); empty while they are, and for
    // backends that never keep anything beyond the run.
    virtual std::string SaveProblem() const { return {}; }

    // `name` says what is being saved, for the error when the save cannot be stored ("level completion").
    void BeginTransaction(std::string_view name);
    void EndTransaction(bool keep);
    bool InTransaction() const { return depth > 0; }

protected:
    // Called once per outermost transaction.
    virtual void OnBeginTransaction() = 0;
    virtual void OnCommitTransaction() = 0;
    virtual void OnRollbackTransaction() = 0;
    // The outermost transaction's name; empty outside one.
    const std::string& TransactionName() const { return transactionName; }

private:
    int depth = 0;
    bool abandoned = false;
    std::string transactionName;
};

}  // namespace Engine
