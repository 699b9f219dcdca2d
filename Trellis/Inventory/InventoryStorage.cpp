/*
 * Reads and checks the inventory's stored values, keeping a damaged one aside before its key is
 * deleted so that it reads as missing from then on. Id lists go through ParseIdList, single
 * numbers through StoredInt, and the two level keys are judged as a pair by LevelProgressProblem.
 * The parsing functions only describe a problem; LoadIdList and CheckLevelProgress act on it.
 */
#include "Trellis/Inventory/InventoryStorage.h"

#include <optional>

#include "Trellis/Inventory/IdListJson.h"
#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/StoredInt.h"

namespace Marlow::Trellis::Inventory {

namespace {

// The copy is made before the key is deleted, while the value is still there, and the transaction
// makes both steps one save.
void Discard(const char* key, const std::string& problem, const std::string& fallback, const Engine::Object* context) {
    Engine::PrefsTransaction save("damaged value kept aside");
    Engine::DamagedPref::Keep(key, problem, fallback, context);
    Engine::Prefs::DeleteKey(key);
}

}  // namespace

// Touches no preferences: it returns the ids, or nullopt with problem filled in. An empty stored
// array is a valid result and must not be confused with nullopt.
std::optional<std::vector<std::string>> InventoryStorage::ParseIdList(const Engine::PrefValue& stored,
                                                                      std::string& problem) {
    const auto* text = std::get_if<std::string>(&stored);
    if (!text) {
        problem = std::string("not a JSON array of strings (it holds ") + Engine::DamagedPref::KindName(stored) + ")";
        return std::nullopt;
    }
    std::string jsonProblem;
    std::optional<std::vector<std::string>> ids = IdListJson::Parse(*text, &jsonProblem);
    if (!ids) problem = "not a JSON array of strings (" + jsonProblem + ")";
    return ids;
}

std::vector<std::string> InventoryStorage::LoadIdList(const char* key, const Engine::Object* context) {
    // The raw backend value still shows its kind, so a number stored under a list key is
    // recognised as damage and not taken for a missing key.
    std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(key);
    if (!stored) return {};
    std::string problem;
    std::optional<std::vector<std::string>> ids = ParseIdList(*stored, problem);
    if (!ids) {
        Discard(key, problem, "an empty list", context);
        return {};
    }
    return std::move(*ids);
}

void InventoryStorage::SaveIdList(const char* key, const std::vector<std::string>& ids) {
    Engine::Prefs::SetString(key, IdListJson::Write(ids));
}

int InventoryStorage::LoadInt(const char* key, int min, int max, int missing, const std::string& missingText,
                              const Engine::Object* context) {
    return Engine::StoredInt::Load(key, min, max, missing, missingText, context);
}

// Returns true when the pair can stay as stored, which includes both keys missing, and false after
// resetting both. After a reset both are missing, so the next check ends at the first test,
// whatever backups exist.
bool InventoryStorage::CheckLevelProgress(const Engine::Object* context) {
    const char* indexKey = InventorySettings::KeyLastCompletedLevelIndex;
    const char* numberKey = InventorySettings::KeyLastCompletedUserViewableLevelNumber;
    std::optional<Engine::PrefValue> index = Engine::Prefs::Backend().Get(indexKey);
    std::optional<Engine::PrefValue> number = Engine::Prefs::Backend().Get(numberKey);
    if (!index && !number) return true;
    // A key of the pair the store itself kept aside (a row it could not read) leaves its partner alone.
    const char* missing = !index ? indexKey : (!number ? numberKey : nullptr);
    // Matters only when exactly one key is present. An index of 4 with no number passes if the
    // number was simply never stored, but resets the pair if a backup of the number exists.
    const bool partnerKeptAside =
        missing && Engine::Prefs::HasKey(std::string(missing) + std::string(Engine::DamagedPref::BackupSuffix));
    std::string problem = LevelProgressProblem(index, number, partnerKeptAside);
    if (problem.empty()) return true;
    // The two keys say one thing, how far the player has come: neither is trusted without the other.
    Engine::PrefsTransaction save("damaged level progress kept aside");
    const std::string fallback = "the first level (both level keys reset together)";
    // Both values are kept before either is deleted, so the backups hold the pair as it was found.
    Engine::DamagedPref::Keep(indexKey, problem, fallback, context);
    Engine::DamagedPref::Keep(numberKey, problem, fallback, context);
    Engine::Prefs::DeleteKey(indexKey);
    Engine::Prefs::DeleteKey(numberKey);
    return false;
}

// Returns an empty string when the pair is acceptable. The index is checked first, so if both are
// out of range only the index is named; -1 is a valid index (no level completed), while the number
// starts at 1.
std::string InventoryStorage::LevelProgressProblem(const std::optional<Engine::PrefValue>& index,
                                                   const std::optional<Engine::PrefValue>& number,
                                                   bool missingOneKeptAside) {
    const char* indexKey = InventorySettings::KeyLastCompletedLevelIndex;
    const char* numberKey = InventorySettings::KeyLastCompletedUserViewableLevelNumber;
    if (index) {
        Engine::StoredInt::Reading reading = Engine::StoredInt::Parse(*index, -1, MaxLevelIndex);
        if (!reading.value) return std::string("'") + indexKey + "' is " + reading.problem;
    }
    if (number) {
        Engine::StoredInt::Reading reading = Engine::StoredInt::Parse(*number, 1, MaxLevelNumber);
        if (!reading.value) return std::string("'") + numberKey + "' is " + reading.problem;
    }
    // Exactly one key is present here, so the message names the absent one as damaged and the
    // present one as the value that falls with it.
    if (missingOneKeptAside && index.has_value() != number.has_value())
        return std::string("'") + (index ? numberKey : indexKey) + "' was damaged and kept aside, and '" +
               (index ? indexKey : numberKey) + "' cannot be trusted without it";
    return {};
}

}  // namespace Marlow::Trellis::Inventory
