/*
 * Keeps preferences in an ordered map and undoes a transaction by restoring a full copy taken at
 * its start. Writes go straight into the live map, so reads during a transaction see them.
 */
#include "engine/prefs/MemoryPrefsBackend.h"

namespace Engine {

bool MemoryPrefsBackend::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::optional<PrefValue> MemoryPrefsBackend::Get(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// Looking the key up first means a key string is built only for a new entry; an existing one is
// overwritten in place.
void MemoryPrefsBackend::Set(std::string_view key, PrefValue value) {
    auto found = values.find(key);
    if (found != values.end())
        found->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

void MemoryPrefsBackend::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

void MemoryPrefsBackend::DeleteAll() { values.clear(); }

std::vector<std::string> MemoryPrefsBackend::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

void MemoryPrefsBackend::OnBeginTransaction() { valuesAtBegin = values; }

void MemoryPrefsBackend::OnCommitTransaction() { valuesAtBegin.clear(); }

void MemoryPrefsBackend::OnRollbackTransaction() {
    values = std::move(valuesAtBegin);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    valuesAtBegin.clear();
}

}  // namespace Engine
