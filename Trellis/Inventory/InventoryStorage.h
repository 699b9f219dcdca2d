#pragma once
// InventoryStorage: reads and writes the inventory's stored preferences, and deals with damaged ones.
//
// A value that is not of its key's form (an id list that is not a JSON array of strings, an int key
// holding a string, ...) is damaged: it is copied to a backup key (DamagedStoredValue), an error naming
// the key is logged, the key is deleted, and the default for a missing key is used. The owner's next
// write then starts the key afresh, while the damaged value stays in the backup.
#include <string>
#include <vector>

namespace Engine {
class Object;
}

namespace Marlow::Trellis::Inventory {

class InventoryStorage {
public:
    InventoryStorage() = delete;

    // The ids stored under the key; an empty list when it is missing or damaged.
    static std::vector<std::string> LoadIdList(const char* key, const Engine::Object* context);
    // Writes the ids as a compact JSON array.
    static void SaveIdList(const char* key, const std::vector<std::string>& ids);

    // The int stored under the key; `missing` when it is missing or damaged (`missingText` names that
    // default in the error, e.g. "the initial money 50").
    static int LoadInt(const char* key, int missing, const std::string& missingText, const Engine::Object* context);
};

}  // namespace Marlow::Trellis::Inventory
