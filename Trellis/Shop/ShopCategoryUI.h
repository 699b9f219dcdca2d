#pragma once
// ShopCategoryUI<T>: the buy button of one shop category. It offers the category's next rung, for money
// or for a rewarded video as the price strategy of ShopPriceSettings says, and recomputes the offer on
// every money change and item unlock of the inventory T (and, with the RV-table strategy, when a
// completed level moves the player out of the shop's day). A game derives it and draws the offer.
//
// States: Max (the ladder is complete), RV / NoRV (offered for a video, one ready or not), Money / Poor
// (offered for money, affordable or not). A tap on BuyButton buys in Money, calls OnCantBuyItem in Poor,
// OnMaxLevel in Max, and does nothing in RV or NoRV: the RV button, enabled only then, takes that tap
// (it may sit on the same button). A purchase writes its money, the unlocked item and the RV table as
// one save: a failure halfway leaves none of it stored.
//
//   class VanityButton : public Marlow::Trellis::Shop::ShopCategoryUI<GleamInventory> { ... };
#include <string>
#include <vector>

#include "Trellis/Ads/BaseRvButton.h"
#include "Trellis/Levels/LevelDay.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/Shop/IShopPriceStrategy.h"
#include "Trellis/Shop/RVTableShopPriceStrategy.h"
#include "Trellis/Shop/ShopCategory.h"
#include "Trellis/Shop/ShopCategoryRVTable.h"
#include "Trellis/Shop/ShopItem.h"
#include "Trellis/Shop/ShopPriceSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/ui/Button.h"

namespace Marlow::Trellis::Shop {

template <typename T>
class ShopCategoryUI : public Engine::Component {
public:
    enum class State : int { Max = 0, RV = 1, NoRV = 2, Money = 3, Poor = 4 };

    Engine::Ref<Engine::UI::Button> BuyButton;
    Engine::Ref<Ads::BaseRvButton> RvButton;  // optional
    Engine::Ref<::Marlow::Trellis::Shop::ShopCategory> ShopCategory;

    State CurrentState() const { return currentState; }
    // The item on offer; null in Max.
    ShopItem* NextItem() const { return nextItem.Get(); }

    void UpdateUI() {
        nextItem.Reset(GetNextAvailableItem());
        if (!nextItem) {
            RenderMaxLevel();
            currentState = State::Max;
            return;
        }
        if (Strategy().IsRV(RequireCategory(), CanAffordItem(nextItem.Get()))) {
            if (RvButton)
                RvButton->SetEnabled(true);
            else
                Engine::Log::Error("The shop button for category " + RequireCategory().GetName() +
                                       " is in RV state but there is not RvButton set.",
                                   this);
            const bool ready = IsRewardAdReady();
            RenderItemForRV(nextItem.Get(), ready);
            currentState = ready ? State::RV : State::NoRV;
        } else {
            if (RvButton) RvButton->SetEnabled(false);
            const bool afford = CanAffordItem(nextItem.Get());
            RenderItemForMoney(nextItem.Get(), afford);
            currentState = afford ? State::Money : State::Poor;
        }
    }

    void OnClick() {
        switch (currentState) {
            case State::Max: OnMaxLevel(); break;
            case State::RV:
            case State::NoRV: break;
            case State::Money:
                if (nextItem) OnBuyItem(nextItem.Get());
                break;
            case State::Poor: OnCantBuyItem(); break;
        }
    }

    // Pays for the item and unlocks it, in one save. An item the player cannot afford is not bought
    // (the balance never goes below what a purchase may take): OnCantBuyItem is called instead.
    void OnBuyItem(ShopItem* item) {
        if (!item) throw Engine::ArgumentError("item", "No shop item to buy.");
        T& inventory = RequireInventory("buy " + item->UniqueId);
        if (!CanAffordItem(item)) {
            Engine::Log::Warning("Cannot buy '" + item->UniqueId + "' for " + std::to_string(item->Cost) + ": only " +
                                     std::to_string(inventory.GetCurrentMoney()) + " money.",
                                 this);
            OnCantBuyItem();
            return;
        }
        const bool rvTable = UsesRVTable();
        bool spent = false;
        try {
            Engine::PrefsTransaction save("shop purchase");
            if (rvTable) ShopCategoryRVTable::Instance().SetWatchRV(RequireCategory(), true);
            inventory.UpdateMoney(-item->Cost);
            spent = true;
            inventory.Unlock(std::vector<ShopItem*>{item});
        } catch (...) {
            // The store has undone the save; bring what is in memory back in line with it.
            if (rvTable) ShopCategoryRVTable::Instance().LoadRVTable();
            if (spent) inventory.UpdateMoney(item->Cost);
            throw;
        }
        ReportItemObtainedForAnalytics(item, RequireCategory().AnalyticsCategory);
    }

    // The RV button's outcome: a watched video unlocks the next rung without money.
    void OnRvItem(bool success) {
        if (!success) return;
        ShopItem* item = GetNextAvailableItem();
        if (!item) {
            Engine::Log::Warning("A video was watched for category " + RequireCategory().GetName() +
                                     ", but its ladder is complete: nothing to unlock.",
                                 this);
            return;
        }
        T& inventory = RequireInventory("unlock " + item->UniqueId + " for a video");
        const bool rvTable = UsesRVTable();
        try {
            Engine::PrefsTransaction save("shop video unlock");
            if (rvTable) ShopCategoryRVTable::Instance().SetWatchRV(RequireCategory(), false);
            inventory.Unlock(std::vector<ShopItem*>{item});
        } catch (...) {
            if (rvTable) ShopCategoryRVTable::Instance().LoadRVTable();
            throw;
        }
        ReportItemObtainedForAnalytics(item, RequireCategory().AnalyticsCategory);
    }

    // The rung after the highest unlocked one; the first when none is; null when the last is unlocked.
    // Rungs whose asset did not load are passed over.
    ShopItem* GetNextAvailableItem() const {
        const std::vector<ShopItem*> rungs = Rungs();
        const T* inventory = T::Instance();
        for (int i = static_cast<int>(rungs.size()) - 1; i >= 0; --i)
            if (inventory && inventory->IsUnlocked(rungs[i]))
                return i + 1 < static_cast<int>(rungs.size()) ? rungs[i + 1] : nullptr;
        return rungs.empty() ? nullptr : rungs.front();
    }

    bool CanAffordItem(const ShopItem* item) const {
        const T* inventory = T::Instance();
        return item && inventory && inventory->GetCurrentMoney() >= item->Cost;
    }

    bool CanAffordItemWithMoneyOrRV() {
        ShopItem* next = nextItem.Get();
        if (!next) return false;
        if (ShopCategoryRVTable::Instance().GetWatchRV(RequireCategory())) return IsRewardAdReady();
        return CanAffordItem(next);
    }

    // The item's place in the ladder from 1; 0 when it is not a rung.
    int GetDisplayableItemLevel(const ShopItem* item) const {
        if (!ShopCategory || !item) return 0;
        for (std::size_t i = 0; i < ShopCategory->Levels.size(); ++i)
            if (ShopCategory->Levels[i].Get() == item) return static_cast<int>(i) + 1;
        return 0;
    }

protected:
    // Supplied by the game.
    virtual Levels::LevelDay* GetCurrentDay() = 0;
    virtual Levels::LevelSeries* GetLevelSeries() = 0;
    virtual bool IsRewardAdReady() = 0;
    virtual void RenderMaxLevel() = 0;
    virtual void RenderItemForRV(ShopItem* item, bool isRvReady) = 0;
    virtual void RenderItemForMoney(ShopItem* item1, bool canAfford) = 0;
    virtual void ReportItemObtainedForAnalytics(ShopItem* item, const std::string& analyticsCategory) = 0;
    virtual void OnCantBuyItem() = 0;
    virtual void OnMaxLevel() = 0;

    void Awake() override {
        if (const ShopPriceSettings* settings = ShopPriceSettings::GlobalInstance())
            shopPriceStrategy = settings->ShopPriceStrategy();
        else
            Engine::Log::Warning("No Resources/" + ShopPriceSettings::GetAssetName() +
                                     ".json: the shop is paid with money only.",
                                 this);
        if (!shopPriceStrategy) shopPriceStrategy = std::make_shared<CashOnlyShopPriceStrategy>();
        if (RvButton) RvButton->OnRvShown.AddListener(this, &ShopCategoryUI::OnRvItem);
        if (BuyButton) BuyButton->onClick.AddListener(this, &ShopCategoryUI::OnClick);
    }

    void Start() override {
        if (T* inventory = T::Instance()) {
            inventory->OnMoneyChanged.AddListener(this, &ShopCategoryUI::OnMoneyChanged);
            inventory->OnItemUnlocked.AddListener(this, &ShopCategoryUI::OnItemUnlocked);
            if (UsesRVTable()) inventory->OnLevelCompleted.AddListener(this, &ShopCategoryUI::OnDayChanged);
            listening.Reset(inventory);
        }
        UpdateUI();
    }

    void OnDestroy() override {
        if (T* inventory = listening.Get()) {
            inventory->OnMoneyChanged.RemoveListener(this, &ShopCategoryUI::OnMoneyChanged);
            inventory->OnItemUnlocked.RemoveListener(this, &ShopCategoryUI::OnItemUnlocked);
            inventory->OnLevelCompleted.RemoveListener(this, &ShopCategoryUI::OnDayChanged);
        }
        if (RvButton) RvButton->OnRvShown.RemoveListener(this, &ShopCategoryUI::OnRvItem);
        if (BuyButton) BuyButton->onClick.RemoveListener(this, &ShopCategoryUI::OnClick);
    }

    // Once the next level to play lies outside the shop's day, the category goes back to money.
    void OnDayChanged(int lastCompletedLevelIndex) {
        Levels::LevelDay* day = GetCurrentDay();
        Levels::LevelSeries* series = GetLevelSeries();
        if (day && series) {
            const Levels::Level* next = series->GetLevel(series->GetGlobalNextLevelIndex(lastCompletedLevelIndex));
            for (const auto& level : day->Levels)
                if (next && level.Get() == next) return;
        }
        ShopCategoryRVTable::Instance().SetWatchRV(RequireCategory(), false);
        UpdateUI();
    }

private:
    void OnMoneyChanged(int) { UpdateUI(); }
    void OnItemUnlocked(std::string) { UpdateUI(); }

    IShopPriceStrategy& Strategy() const { return *shopPriceStrategy; }
    bool UsesRVTable() const { return dynamic_cast<const RVTableShopPriceStrategy*>(shopPriceStrategy.get()) != nullptr; }

    const ::Marlow::Trellis::Shop::ShopCategory& RequireCategory() const {
        if (!ShopCategory)
            throw Engine::MissingReferenceError("The shop button '" + GetName() + "' has no ShopCategory.");
        return *ShopCategory;
    }
    std::vector<ShopItem*> Rungs() const {
        std::vector<ShopItem*> rungs;
        for (const auto& rung : RequireCategory().Levels)
            if (rung) rungs.push_back(rung.Get());
        return rungs;
    }
    T& RequireInventory(const std::string& operation) const {
        if (T* inventory = T::Instance()) return *inventory;
        throw Engine::MissingReferenceError("The shop button for category " + RequireCategory().GetName() +
                                            " cannot " + operation + ": there is no inventory.");
    }

    Engine::Ref<ShopItem> nextItem;
    State currentState = State::Max;
    std::shared_ptr<IShopPriceStrategy> shopPriceStrategy = std::make_shared<CashOnlyShopPriceStrategy>();
    Engine::Ref<T> listening;
};

}  // namespace Marlow::Trellis::Shop
