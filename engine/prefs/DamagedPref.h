#pragma once
// DamagedPref: what to do with a stored preference that cannot be read in the form its owner expects (a
// damaged store): keep a copy of it under a backup key, so the only copy is never lost when the owner
// later rewrites the key, and log an error naming the key and what is wrong.
//
//   if (!ids) Engine::DamagedPref::Keep("torbicka", "not valid JSON", "an empty list", this);
//
// The backup key is key + ".damaged"; when that key already holds another value (an earlier damage),
// key + ".damaged.2", ".damaged.3", ... is used, so no earlier copy is overwritten. A value already kept
// under one of these keys is not copied again.
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace Engine {

class Object;
class PrefsBackend;

class DamagedPref {
public:
    DamagedPref() = delete;

    static constexpr std::string_view BackupSuffix = ".damaged";

    // The key under which `value`, found damaged under `key`, is to be kept in `prefs`.
    static std::string BackupKey(const PrefsBackend& prefs, std::string_view key, const PrefValue& value);

    // Copies the value under `key` in the installed preferences (of whatever kind it is stored as) to its
    // backup key and logs
    //   Stored value '<key>' is damaged: <problem>. A copy is kept under '<backup>'; starting from <fallback>.
    // with `context` as the message's context. Returns the backup key (empty when `key` is missing).
    static std::string Keep(std::string_view key, std::string_view problem, std::string_view fallback,
                            const Object* context);

    // "an int", "a float", "a string": what a value holds, for messages.
    static const char* KindName(const PrefValue& value);
};

}  // namespace Engine
