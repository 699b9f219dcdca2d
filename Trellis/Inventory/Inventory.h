#pragma once
// Inventory<TInventory>: the player's saved economy, one singleton component.
//
// It holds which items are unlocked (newest unlock first), which the player has looked at (in the order
// first seen), the balance, and how far the player has come through the levels. It loads all of this
// from the stored preferences when it is created, grants the level rewards earned so far before its
// first frame and those of each level when it is completed (a level's money reward is paid once, not at
// every start: the count of money rewards paid is kept under "keshkolica_nagradi"), and writes every
// change back at once (keys and forms: InventorySettings.h):
//   Unlock -> "torbicka"   MarkViewed -> "vec_videno"   UpdateMoney -> "keshkolica"
//   SaveLastCompletedLevelIndex -> "zadnjo_nivo" and "zadnjo_nivo_za_pokazuenje"
//
//   class GleamInventory : public Marlow::Trellis::Inventory::Inventory<GleamInventory> {
//   public:
//       std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override;
//   };
//
// Items are passed as pointers to item objects (assets); the inventory stores only their ids, so two
// objects with the same id are the same item. Null items are an ArgumentError (nothing is changed).
//
// Damaged stored values (InventoryStorage.h) are backed up under key + ".damaged" and read as missing;
// every stored number is range-checked when read. Each save that writes several keys (an unlock with
// money, the level rewards at start, a level completion) is one transaction (Engine::PrefsTransaction):
// a crash never leaves half of it. Progress stored under another layout of the level series is carried
// over when the inventory is created (LevelProgressMigration.h).
// Without its settings (InventorySettings with an initialInventory) the inventory cannot know a new
// player's start: creation throws Engine::MissingReferenceError naming what is missing and the
// inventory stays unloaded; every operation that would write then throws instead of overwriting what
// is stored with a blank state.
//
// Main thread only. Listeners of OnItemUnlocked run inside Unlock, before "torbicka" is written;
// listeners of OnMoneyChanged after "keshkolica" is written.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Plinth/SingletonBehaviour.h"
#include "Plinth/TypedEvents.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Inventory/IInventoryItem.h"
#include "Trellis/Inventory/IInventoryUpgradeStrategy.h"
#include "Trellis/Inventory/InventoryItemSortOption.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "Trellis/Inventory/InventoryStorage.h"
#include "Trellis/Inventory/LevelProgressMigration.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Inventory/MoneyInventoryItem.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace Marlow::Trellis::Inventory {

template <typename TInventory>
class Inventory : public Plinth::SingletonBehaviour<TInventory> {
    using Base = Plinth::SingletonBehaviour<TInventory>;

public:
    // Raised after every money change, with the change (not the new balance).
    Marlow::IntEvent OnMoneyChanged;
    // Raised with the id of each non-money item passed to Unlock (also one unlocked before).
    Marlow::StringEvent OnItemUnlocked;
    // Raised with the id of each item passed to MarkViewed (also one viewed before).
    Marlow::StringEvent OnItemViewed;
    // Raised with the saved index after every SaveLastCompletedLevelIndex.
    Marlow::IntEvent OnLevelCompleted;

    // Makes sure an inventory exists: an existing one, or a new one under the "[Singletons]" holder.
    static void AddInventoryOnSceneIfMissing() { Base::CreateIfDoesntExist(false); }

    // The collections of the settings; null when the settings name none.
    ::Marlow::Trellis::Inventory::ItemCollectionRepository* ItemCollectionRepository() const {
        return settings ? settings->ItemCollectionRepository() : nullptr;
    }

    // Grants items and money: a money item adds its Amount (UpdateMoney); any other item is inserted
    // at the front unless present, raises OnItemUnlocked and is reported to analytics. Then "torbicka"
    // is written once, also for an empty list.
    template <typename T>
    void Unlock(const std::vector<T*>& itemsToUnlock) {
        RequireLoaded("Unlock");
        RequireItems(itemsToUnlock, "itemsToUnlock");
        // The money of money items and the list reach the file together.
        Engine::PrefsTransaction save("unlock");
        for (T* item : itemsToUnlock) {
            if (const auto* money = dynamic_cast<const MoneyInventoryItem*>(AsItem(item))) {
                UpdateMoney(money->Amount);
                continue;
            }
            const std::string id = item->GetUniqueId();
            InsertUnlocked(item);
            OnItemUnlocked.Invoke(id);
            ReportUnlocked(id);
        }
        SaveInventoryToDisk();
    }

    // Records that the player has seen the items (appended unless present), raises OnItemViewed for
    // each, then writes "vec_videno" once.
    template <typename T>
    void MarkViewed(const std::vector<T*>& itemsToMarkViewed) {
        RequireLoaded("MarkViewed");
        RequireItems(itemsToMarkViewed, "itemsToMarkViewed");
        for (T* item : itemsToMarkViewed) {
            InsertViewed(item);
            OnItemViewed.Invoke(item->GetUniqueId());
        }
        SaveViewedInventoryToDisk();
    }

    // The unlocked ones among `items` (null ones are skipped): in their order for NoSort, newest unlock
    // first for NewestFirst, earliest first for any other option.
    template <typename T>
    std::vector<T*> FilterUnlocked(const std::vector<T*>& items,
                                   InventoryItemSortOption sortOption = InventoryItemSortOption::NewestFirst) const {
        std::vector<T*> unlocked;
        for (T* item : items)
            if (item && IsUnlocked(AsItem(item))) unlocked.push_back(item);
        if (sortOption == InventoryItemSortOption::NoSort) return unlocked;
        const long long direction = sortOption == InventoryItemSortOption::NewestFirst ? 1 : -1;
        std::sort(unlocked.begin(), unlocked.end(), [&](T* a, T* b) {
            return direction * (UnlockedPosition(a->GetUniqueId()) - UnlockedPosition(b->GetUniqueId())) < 0;
        });
        return unlocked;
    }

    // FilterUnlocked over the repository's collection of that name, each item taken as a T. A name the
    // repository lacks is a MissingReferenceError; an item that is not a T an InvalidOperationError.
    template <typename T>
    std::vector<T*> GetUnlockedItems(const std::string& itemCollection,
                                     InventoryItemSortOption sortOption = InventoryItemSortOption::NewestFirst) const {
        auto* repository = ItemCollectionRepository();
        InventoryItemCollection* collection = repository ? repository->GetCollection(itemCollection) : nullptr;
        if (!collection)
            throw Engine::MissingReferenceError("No item collection named '" + itemCollection +
                                                "' in the inventory's ItemCollectionRepository.");
        std::vector<T*> items;
        for (const InventoryItemRef& held : *collection) {
            IInventoryItem* item = held.Get();
            if (!item) continue;
            T* typed = dynamic_cast<T*>(item);
            if (!typed)
                throw Engine::InvalidOperationError("Item '" + item->GetUniqueId() + "' of collection '" +
                                                    itemCollection + "' is not a " + Engine::ShortTypeName<T>() + ".");
            items.push_back(typed);
        }
        return FilterUnlocked(items, sortOption);
    }

    bool IsUnlocked(const IInventoryItem* item) const { return item && Contains(unlockedInventoryIds, item->GetUniqueId()); }
    bool IsViewed(const IInventoryItem* item) const { return item && Contains(viewedInventoryIds, item->GetUniqueId()); }

    int GetCurrentMoney() const { return currentMoney; }

    // Adds the change (negative to spend; there is no lower bound: spenders check first), writes
    // "keshkolica", then raises OnMoneyChanged(moneyChange).
    void UpdateMoney(int moneyChange) {
        RequireLoaded("UpdateMoney");
        currentMoney += moneyChange;
        SaveMoneyToDisk();
        OnMoneyChanged.Invoke(moneyChange);
    }

    // "zadnjo_nivo", -1 when missing.
    int ReadLastCompletedLevelLevelIndex() const {
        return Engine::Prefs::GetInt(InventorySettings::KeyLastCompletedLevelIndex, -1);
    }
    // "zadnjo_nivo_za_pokazuenje", 1 when missing.
    int ReadLastCompletedUserViewableLevelNumber() const {
        return Engine::Prefs::GetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber, 1);
    }
    // Writes the index, then the level number plus one (it grows by one per call and never wraps),
    // grants the rewards the completed level has earned, then raises OnLevelCompleted(index).
    // The writes of both keys, the rewards' and those of OnLevelCompleted's listeners are one save.
    void SaveLastCompletedLevelIndex(int lastCompletedLevelIndex) {
        RequireLoaded("SaveLastCompletedLevelIndex");
        Engine::PrefsTransaction save("level completion");
        Engine::Prefs::SetInt(InventorySettings::KeyLastCompletedLevelIndex, lastCompletedLevelIndex);
        Engine::Prefs::SetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber,
                              ReadLastCompletedUserViewableLevelNumber() + 1);
        LevelProgressMigration::RecordSeries(CurrentSeries(), this);
        GrantCompletedLevelRewards(lastCompletedLevelIndex);
        OnLevelCompleted.Invoke(lastCompletedLevelIndex);
    }

    // Supplied by the concrete inventory: the rule of level rewards (null: none, logged at start).
    virtual std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() = 0;

    // The ids in memory: unlocked newest first, viewed oldest first.
    const std::vector<std::string>& UnlockedIds() const { return unlockedInventoryIds; }
    const std::vector<std::string>& ViewedIds() const { return viewedInventoryIds; }
    // False until creation has loaded the stored state.
    bool IsLoaded() const { return loaded; }

protected:
    // Creation: the singleton step, the shared settings, then the stored state.
    void Awake() override {
        Base::Awake();
        if (!this->IsSingletonInstance()) return;
        settings.Reset(InventorySettings::GlobalInstance());
        if (!settings)
            throw Engine::MissingReferenceError("The inventory has no InventorySettings: add Resources/" +
                                                InventorySettings::GetAssetName() + ".json to the content.");
        if (!settings->InitialInventory())
            throw Engine::MissingReferenceError(
                "InventorySettings names no initialInventory: the inventory cannot know what a new player starts "
                "with, so it loads nothing.");
        LoadInventoryFromDisk();
        LoadViewedInventoryFromDisk();
        LoadMoneyFromDisk();
        CheckLevelKeys();
        // Progress stored under an earlier layout of the series continues at a sensible level of this one,
        // before the rewards and the level to play are worked out from it.
        if (ReadLastCompletedLevelLevelIndex() >= 0) LevelProgressMigration::Migrate(CurrentSeries(), this);
        loaded = true;
    }

    // Before the first frame: unlock what the progress so far has earned. The strategy returns every
    // reward earned so far at every start; collectable items pass through Unlock again harmlessly, but
    // a money reward would be paid again at each start, so those already paid are left out.
    void Start() override {
        if (!loaded) return;
        upgradeStrategy = GetUpgradeStrategy();
        if (!upgradeStrategy) {
            Engine::Log::Error("Missing inventory upgrade strategy", this);
            return;
        }
        GrantRewards(upgradeStrategy->GetItemsToUnlockOnUpdate(ReadLastCompletedLevelLevelIndex()), true);
    }

    // A completed level's reward is granted at once, not only at a later start: a run that goes past the
    // last level wraps the index to 0, and the start's rule would then never grant the rewards of the
    // levels played since. Each reward once: those of the levels up to the completed one, as the start's
    // rule counts them, that are not granted yet.
    void GrantCompletedLevelRewards(int completedLevelIndex) {
        if (!upgradeStrategy || completedLevelIndex < 0 || completedLevelIndex == std::numeric_limits<int>::max()) return;
        GrantRewards(upgradeStrategy->GetItemsToUnlockOnUpdate(completedLevelIndex + 1), false);
    }

    // Unlocks earned rewards (in level order): money rewards past the count already paid, and the other
    // items, all of them when `again` is set, otherwise only those not unlocked yet (nothing is written
    // when none is due then).
    void GrantRewards(const std::vector<IInventoryItem*>& earned, bool again) {
        // The rewards and the count of those paid are one save, so no kill between them pays one twice.
        Engine::PrefsTransaction save("level rewards");
        const int paid = InventoryStorage::LoadInt(InventorySettings::KeyPaidMoneyRewards, 0,
                                                   InventoryStorage::MaxPaidRewards, 0, "no paid reward (0)", this);
        int moneyRewards = 0;
        std::vector<IInventoryItem*> toUnlock;
        for (IInventoryItem* item : earned) {
            // Rewards come in level order, and a later list extends an earlier one, so the count of
            // money rewards names the ones already paid.
            if (item && dynamic_cast<const MoneyInventoryItem*>(item)) {
                if (moneyRewards++ < paid) continue;
            } else if (!again && IsUnlocked(item)) {
                continue;
            }
            toUnlock.push_back(item);
        }
        if (!again && toUnlock.empty()) return;
        Unlock(toUnlock);
        if (moneyRewards > paid) Engine::Prefs::SetInt(InventorySettings::KeyPaidMoneyRewards, moneyRewards);
    }

    template <typename T>
    void InsertUnlocked(T* item) {
        const std::string id = item->GetUniqueId();
        if (!Contains(unlockedInventoryIds, id)) unlockedInventoryIds.insert(unlockedInventoryIds.begin(), id);
    }
    template <typename T>
    void InsertViewed(T* item) {
        const std::string id = item->GetUniqueId();
        if (!Contains(viewedInventoryIds, id)) viewedInventoryIds.push_back(id);
    }

    void LoadInventoryFromDisk() {
        unlockedInventoryIds = InventoryStorage::LoadIdList(InventorySettings::KeyInventory, this);
        for (const InventoryItemRef& item : settings->InitialInventory()->InitialUnlockedInventoryItems)
            if (item) InsertUnlocked(item.Get());
    }
    void LoadViewedInventoryFromDisk() {
        viewedInventoryIds = InventoryStorage::LoadIdList(InventorySettings::KeyViewedInventory, this);
        for (const InventoryItemRef& item : settings->InitialInventory()->InitialUnlockedInventoryItems)
            if (item) InsertViewed(item.Get());
    }
    void LoadMoneyFromDisk() {
        const int initialMoney = settings->InitialInventory()->InitialMoney;
        currentMoney = InventoryStorage::LoadInt(InventorySettings::KeyMoney, -InventoryStorage::MaxMoney,
                                                 InventoryStorage::MaxMoney, initialMoney,
                                                 "the initial money " + std::to_string(initialMoney), this);
    }

    void SaveInventoryToDisk() { InventoryStorage::SaveIdList(InventorySettings::KeyInventory, unlockedInventoryIds); }
    void SaveViewedInventoryToDisk() {
        InventoryStorage::SaveIdList(InventorySettings::KeyViewedInventory, viewedInventoryIds);
    }
    void SaveMoneyToDisk() { Engine::Prefs::SetInt(InventorySettings::KeyMoney, currentMoney); }

    Engine::Ref<InventorySettings> settings;

private:
    static bool Contains(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    long long UnlockedPosition(const std::string& id) const {
        return std::find(unlockedInventoryIds.begin(), unlockedInventoryIds.end(), id) - unlockedInventoryIds.begin();
    }
    template <typename T>
    static const IInventoryItem* AsItem(T* item) {
        return item;
    }

    template <typename T>
    static void RequireItems(const std::vector<T*>& items, const char* parameter) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i])
                throw Engine::ArgumentError(parameter, "Item " + std::to_string(i) + " of " +
                                                           std::to_string(items.size()) + " is missing.");
    }

    void RequireLoaded(const char* operation) const {
        if (!loaded)
            throw Engine::InvalidOperationError(std::string("Inventory.") + operation +
                                                " refused: the inventory did not load its stored state, and writing "
                                                "now would overwrite it.");
    }

    // The level keys are read on demand; when either is damaged, both are backed up now and read as missing.
    void CheckLevelKeys() { InventoryStorage::CheckLevelProgress(this); }

    // The series the level progress counts in; null without flow settings or a series.
    static Levels::LevelSeries* CurrentSeries() {
        Levels::LevelFlowSettings* flow = Levels::LevelFlowSettings::GlobalInstance();
        return flow ? flow->GetLevelSeries() : nullptr;
    }

    void ReportUnlocked(const std::string& id) {
        if (auto* analytics = Analytics::AnalyticsManager::Instance())
            analytics->ReportItemUnlockedEvent(id);
        else
            Engine::Log::Warning("No analytics manager to report the unlock of '" + id + "' to.", this);
    }

    std::vector<std::string> unlockedInventoryIds;
    std::vector<std::string> viewedInventoryIds;
    int currentMoney = 0;
    bool loaded = false;
    // Taken at start; grants the rewards of levels completed during the run.
    std::unique_ptr<IInventoryUpgradeStrategy> upgradeStrategy;
};

}  // namespace Marlow::Trellis::Inventory
