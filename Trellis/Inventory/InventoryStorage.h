#pragma once
// InventoryStorage: reads and writes the inventory's stored preferences, and deals with damaged ones.
//
// A value that is not of its key's form (an id list that is not a JSON array of strings, an int key
// holding a string, a number out of its range) is damaged: it is copied to a backup key
// (Engine::DamagedPref), an error naming the key is logged, the key is deleted, and the default for a
// missing key is used. The owner's next write then starts the key afresh, while the damaged value stays
// in the backup. The two level keys are one pair: when either is damaged, both are kept aside and reset
// together, so a level is never played under another level's number.
//
// The Parse and Problem functions read nothing but their arguments.
#include <optional>
#include <string>
#include <vector>

#include "Trellis/Inventory/InventorySettings.h"
#include "engine/prefs/PrefValue.h"

namespace Engine {
class Object;
}

namespace Marlow::Trellis::Inventory {

class InventoryStorage {
public:
    InventoryStorage() = delete;

    // Far beyond any series, and far enough from the int limits that the +1 of the next level and of the
    // next level number cannot overflow.
    static constexpr int MaxLevelIndex = 1'000'000;
    static constexpr int MaxLevelNumber = 1'000'000'000;
    // Money and counts of rewards: far beyond what play gives, so sums of them cannot overflow.
    static constexpr int MaxMoney = 1'000'000'000;
    static constexpr int MaxPaidRewards = 1'000'000;

    // The ids a stored value holds, or nothing and `problem` says why it is not a JSON array of strings.
    static std::optional<std::vector<std::string>> ParseIdList(const Engine::PrefValue& stored, std::string& problem);

    // The ids stored under the key; an empty list when it is missing or damaged.
    static std::vector<std::string> LoadIdList(const char* key, const Engine::Object* context);
    // Writes the ids as a compact JSON array.
    static void SaveIdList(const char* key, const std::vector<std::string>& ids);

    // The int stored under the key within [min, max]; `missing` when it is missing or damaged
    // (`missingText` names that default in the error, e.g. "the initial money 50").
    static int LoadInt(const char* key, int min, int max, int missing, const std::string& missingText,
                       const Engine::Object* context);

    // Checks the pair "zadnjo_nivo" and "zadnjo_nivo_za_pokazuenje"; when damaged, keeps both aside and
    // deletes both. False when they were damaged.
    static bool CheckLevelProgress(const Engine::Object* context);
    // What is wrong with the pair as stored (either may be missing; `missingOneKeptAside`: the missing one
    // was found damaged and kept aside); empty when it is sound.
    static std::string LevelProgressProblem(const std::optional<Engine::PrefValue>& index,
                                            const std::optional<Engine::PrefValue>& number, bool missingOneKeptAside);
};

}  // namespace Marlow::Trellis::Inventory
