#pragma once
// Where stored preferences live. Prefs (Prefs.h) forwards every call to the installed backend.
// Backends are used from the main thread only; none of them locks.
#include <optional>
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
};

}  // namespace Engine
