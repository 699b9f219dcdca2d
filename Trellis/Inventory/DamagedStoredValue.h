#pragma once
// DamagedStoredValue: what to do with a stored preference that cannot be read in the form its owner
// expects (a damaged store): keep a copy of it under a backup key, so the only copy is never lost when the
// owner later rewrites the key, and log an error naming the key and what is wrong.
//
//   if (!ids) DamagedStoredValue::Keep("torbicka", "not valid JSON", "an empty list", this);
//
// The backup key is key + ".damaged"; when that key already holds another value (an earlier damage),
// key + ".damaged.2", ".damaged.3", ... is used, so no earlier copy is overwritten. A value already kept
// under one of these keys is not copied again.
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Marlow::Trellis::Inventory {

class DamagedStoredValue {
public:
    DamagedStoredValue() = delete;

    static constexpr std::string_view BackupSuffix = ".damaged";

    // Copies the value under `key` (of whatever kind it is stored as) to its backup key and logs
    //   Stored value '<key>' is damaged: <problem>. A copy is kept under '<backup>'; starting from <fallback>.
    // with `context` as the message's context. Returns the backup key (empty when `key` is missing).
    static std::string Keep(std::string_view key, std::string_view problem, std::string_view fallback,
                            const Engine::Object* context);
};

}  // namespace Marlow::Trellis::Inventory
