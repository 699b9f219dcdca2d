/*
 * Copies a damaged stored value to the first backup key that is free or already holds the same
 * value, then logs the problem; the damaged key itself is left untouched.
 */
#include "Trellis/Inventory/DamagedStoredValue.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Marlow::Trellis::Inventory {

std::string DamagedStoredValue::Keep(std::string_view key, std::string_view problem, std::string_view fallback,
                                     const Engine::Object* context) {
    std::optional<Engine::PrefValue> value = Engine::Prefs::Backend().Get(key);
    if (!value) return {};

    const std::string base = std::string(key) + std::string(BackupSuffix);
    std::string backup = base;
    // If key.damaged and key.damaged.2 hold other values, the copy goes to key.damaged.3. An equal
    // value ends the search, so repeated calls with one value do not pile up copies.
    for (int n = 2;; ++n) {
        std::optional<Engine::PrefValue> held = Engine::Prefs::Backend().Get(backup);
        if (!held || *held == *value) break;
        backup = base + "." + std::to_string(n);
    }
    Engine::Prefs::Backend().Set(backup, *value);
    Engine::Log::Error("Stored value '" + std::string(key) + "' is damaged: " + std::string(problem) +
                           ". A copy is kept under '" + backup + "'; starting from " + std::string(fallback) + ".",
                       context);
    return backup;
}

}  // namespace Marlow::Trellis::Inventory
