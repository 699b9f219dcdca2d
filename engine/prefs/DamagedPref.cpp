/*
 * Saves a copy of an unreadable stored preference under a free backup key and logs what happened.
 * The original key is left as it is, for its owner to rewrite.
 */
#include "engine/prefs/DamagedPref.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Engine {

std::string DamagedPref::BackupKey(const PrefsBackend& prefs, std::string_view key, const PrefValue& value) {
    const std::string base = std::string(key) + std::string(BackupSuffix);
    std::string backup = base;
    for (int n = 2;; ++n) {
        std::optional<PrefValue> held = prefs.Get(backup);
        if (!held || *held == value) return backup;
        // The number is added to base, not to the last key tried, so suffixes do not pile up:
        // k.damaged, k.damaged.2, k.damaged.3.
        backup = base + "." + std::to_string(n);
    }
}

std::string DamagedPref::Keep(std::string_view key, std::string_view problem, std::string_view fallback,
                              const Object* context) {
    std::optional<PrefValue> value = Prefs::Backend().Get(key);
    if (!value) return {};
    const std::string backup = BackupKey(Prefs::Backend(), key, *value);
    Prefs::Backend().Set(backup, *value);
    Log::Error("Stored value '" + std::string(key) + "' is damaged: " + std::string(problem) +
                   ". A copy is kept under '" + backup + "'; starting from " + std::string(fallback) + ".",
               context);
    return backup;
}

const char* DamagedPref::KindName(const PrefValue& value) {
    switch (value.index()) {
        // The cases follow the order of alternatives in PrefValue; reordering them there would
        // make these names wrong.
        case 0: return "an int";
        case 1: return "a float";
        default: return "a string";
    }
}

}  // namespace Engine
