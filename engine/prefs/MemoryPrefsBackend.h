#pragma once
// Preferences kept in process memory only: the default when no store is installed, and the backend for
// tests. The SQLite backend also keeps one as its cache of what the store holds.
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

namespace Engine {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    bool HasKey(std::string_view key) const override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Every key, in order.
    std::vector<std::string> Keys() const;

protected:
    // A transaction keeps a copy of the values it began with, to put back when it is rolled back.
    void OnBeginTransaction() override;
    void OnCommitTransaction() override;
    void OnRollbackTransaction() override;

private:
    // std::less<> lets string_view keys look up without building a string.
    std::map<std::string, PrefValue, std::less<>> values;
    std::map<std::string, PrefValue, std::less<>> valuesAtBegin;
};

}  // namespace Engine
