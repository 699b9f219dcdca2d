/*
 * Deletes stored inventory keys and reads the asset references of the settings. The clears touch
 * only the preferences, so a loaded inventory keeps its ids and balance in memory and writes them
 * back at its next save.
 */
#include "Trellis/Inventory/InventorySettings.h"

#include "engine/assets/JsonReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace Marlow::Trellis::Inventory {

void InventorySettings::ClearInventory() { Engine::Prefs::DeleteKey(KeyInventory); }

void InventorySettings::ClearViewedInventory() { Engine::Prefs::DeleteKey(KeyViewedInventory); }

void InventorySettings::ClearMoney() { Engine::Prefs::DeleteKey(KeyMoney); }

void InventorySettings::ClearLastCompletedLevel() {
    // The keys go together: with the progress gone but a paid count of 2 left behind, GrantRewards
    // would skip the first two money rewards earned anew.
    Engine::PrefsTransaction save("clearing the level progress");
    Engine::Prefs::DeleteKey(KeyLastCompletedLevelIndex);
    Engine::Prefs::DeleteKey(KeyLastCompletedUserViewableLevelNumber);
    Engine::Prefs::DeleteKey(KeyPaidMoneyRewards);
    Engine::Prefs::DeleteKey(KeyLevelSeriesId);
}

void InventorySettings::Read(const Engine::JsonReader& json) {
    json.GetAsset("initialInventory", initialInventory);
    json.GetAsset("rVLockedLevelRewards", rVLockedLevelRewards);
    json.GetAsset("itemCollectionRepository", itemCollectionRepository);
}

}  // namespace Marlow::Trellis::Inventory
