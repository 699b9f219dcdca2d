#pragma once
// InventorySettings: the inventory's tuning asset (Resources/InventorySettings.json) and the keys under
// which the inventory keeps its state in the stored preferences.
//
//   {"type": "InventorySettings",
//    "initialInventory": "Data/Inventory/InitialInventory",
//    "rVLockedLevelRewards": "Data/Inventory/RVLockedLevelRewards",
//    "itemCollectionRepository": "Data/Inventory/ItemCollectionRepository"}
//
// Stored keys (see Inventory.h for their forms):
//   "torbicka"                   string  unlocked ids, compact JSON array, newest first   missing: empty list
//   "vec_videno"                 string  viewed ids, same form, oldest first              missing: empty list
//   "keshkolica"                 int     the balance                                       missing: InitialMoney
//   "zadnjo_nivo"                int     global index of the last completed ordinary level missing: -1
//   "zadnjo_nivo_za_pokazuenje"  int     level number shown: 1 + completed ordinary levels missing: 1
//   "keshkolica_nagradi"         int     money rewards of levels already paid              missing: 0
//   "zadnjo_nivo_serija"         string  SeriesId of the series "zadnjo_nivo" counts in    missing: ""
#include "Plinth/SettingsAsset.h"
#include "Trellis/Inventory/InitialInventory.h"
#include "Trellis/Inventory/ItemCollectionRepository.h"
#include "Trellis/Inventory/RVLockedLevelRewards.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Inventory {

class InventorySettings : public Plinth::SettingsAsset<InventorySettings> {
public:
    static constexpr const char* KeyInventory = "torbicka";
    static constexpr const char* KeyViewedInventory = "vec_videno";
    static constexpr const char* KeyMoney = "keshkolica";
    static constexpr const char* KeyLastCompletedLevelIndex = "zadnjo_nivo";
    static constexpr const char* KeyLastCompletedUserViewableLevelNumber = "zadnjo_nivo_za_pokazuenje";
    // How many money rewards of completed levels have been paid, so each is paid once, not at every start.
    static constexpr const char* KeyPaidMoneyRewards = "keshkolica_nagradi";
    // The level series the stored index counts in, so progress is carried over when the series changes
    // (LevelProgressMigration.h).
    static constexpr const char* KeyLevelSeriesId = "zadnjo_nivo_serija";

    ::Marlow::Trellis::Inventory::InitialInventory* InitialInventory() const { return initialInventory.Get(); }
    void SetInitialInventory(::Marlow::Trellis::Inventory::InitialInventory* value) { initialInventory.Reset(value); }

    ::Marlow::Trellis::Inventory::RVLockedLevelRewards* RVLockedLevelRewards() const { return rVLockedLevelRewards.Get(); }
    void SetRVLockedLevelRewards(::Marlow::Trellis::Inventory::RVLockedLevelRewards* value) {
        rVLockedLevelRewards.Reset(value);
    }

    ::Marlow::Trellis::Inventory::ItemCollectionRepository* ItemCollectionRepository() const {
        return itemCollectionRepository.Get();
    }
    void SetItemCollectionRepository(::Marlow::Trellis::Inventory::ItemCollectionRepository* value) {
        itemCollectionRepository.Reset(value);
    }

    // For tools and debugging; nothing in the running game calls them.
    static void ClearInventory();
    static void ClearViewedInventory();
    static void ClearMoney();
    // Deletes "zadnjo_nivo", then "zadnjo_nivo_za_pokazuenje", then "keshkolica_nagradi" (with the progress
    // gone, the money rewards of the levels are earned anew) and "zadnjo_nivo_serija".
    static void ClearLastCompletedLevel();

    void Read(const Engine::JsonReader& json) override;

private:
    Engine::Ref<::Marlow::Trellis::Inventory::InitialInventory> initialInventory;
    Engine::Ref<::Marlow::Trellis::Inventory::RVLockedLevelRewards> rVLockedLevelRewards;
    Engine::Ref<::Marlow::Trellis::Inventory::ItemCollectionRepository> itemCollectionRepository;
};

}  // namespace Marlow::Trellis::Inventory
