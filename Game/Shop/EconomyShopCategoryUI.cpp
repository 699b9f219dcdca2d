/*
 * Gives a shop category its look and its links to the game: the level series, rewarded videos,
 * analytics and toasts. The base class decides what state the category is in and calls the render
 * methods, which all end in one shared drawing method. The player's day is looked up at the start,
 * and changes in video readiness redraw the item while a video is the price.
 */
#include "Game/Shop/EconomyShopCategoryUI.h"

#include "Plinth/UI/Screens/AutoDisposeMessage.h"
#include "Trellis/Ads/AdsManager.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

using Marlow::Trellis::Shop::ShopItem;

namespace {

// With no message object in the scene the text is silently dropped.
void Toast(const std::string& text) {
    if (auto* message = Marlow::Plinth::UI::AutoDisposeMessage::Instance()) message->Show(text);
}

const Engine::Color Ink{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The day is set before the base class starts, so GetCurrentDay can already answer if it is asked
// during that call. Without a series, a level or an inventory the day is left unset.
void EconomyShopCategoryUI::Start() {
    // The shop's day: where the player is now.
    if (Marlow::Trellis::Levels::LevelSeries* series = GetLevelSeries(); series && series->LevelCount() > 0)
        if (const GleamInventory* inventory = GleamInventory::Instance())
            shopDay.Reset(&series->GetDay(series->GetGlobalNextLevelIndex(inventory->ReadLastCompletedLevelLevelIndex())));
    if (RvButton) RvButton->OnSetEnabledUI.AddListener(this, &EconomyShopCategoryUI::OnVideoReadiness);
    ShopCategoryUI::Start();
}

// Mirrors Start: the listener refers to this object and must be gone before the object is.
void EconomyShopCategoryUI::OnDestroy() {
    if (RvButton) RvButton->OnSetEnabledUI.RemoveListener(this, &EconomyShopCategoryUI::OnVideoReadiness);
    ShopCategoryUI::OnDestroy();
}

// Readiness matters just in the two video states. For a price in coins, or with no next item, the
// event changes nothing on screen.
void EconomyShopCategoryUI::OnVideoReadiness(bool ready) {
    if ((CurrentState() == State::RV || CurrentState() == State::NoRV) && NextItem()) RenderItemForRV(NextItem(), ready);
}

Marlow::Trellis::Levels::LevelDay* EconomyShopCategoryUI::GetCurrentDay() { return shopDay.Get(); }

// Returns null when there are no flow settings, so callers must check the result as Start does.
Marlow::Trellis::Levels::LevelSeries* EconomyShopCategoryUI::GetLevelSeries() {
    const auto* flow = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance();
    return flow ? flow->GetLevelSeries() : nullptr;
}

// A missing manager and a missing back-end both count as not ready. Other exceptions pass through
// to the caller.
bool EconomyShopCategoryUI::IsRewardAdReady() {
    auto* ads = Marlow::Trellis::Ads::AdsManager::Instance();
    if (!ads) return false;
    try {
        return ads->IsRewardAdReady();
    } catch (const Engine::NotImplementedError&) {
        return false;  // no ad back-end: never ready (the RV button says so once)
    }
}

// Every widget is optional and is skipped if unset. A null item or price icon hides its image
// instead of leaving the previous picture up.
void EconomyShopCategoryUI::Draw(ShopItem* item, const std::string& price, Engine::Sprite* priceIcon, bool active,
                                 Engine::Color priceColor) {
    if (ItemImage) {
        ItemImage->sprite = item ? Engine::Resources::Load<Engine::Sprite>("art/shop/" + item->GetName() + ".svg")
                                 : Engine::Ref<Engine::Sprite>();
        ItemImage->GetEntity()->SetActive(item != nullptr);
    }
    if (PriceIcon) {
        PriceIcon->sprite = priceIcon;
        PriceIcon->GetEntity()->SetActive(priceIcon != nullptr);
    }
    if (PriceText) {
        PriceText->text = price;
        PriceText->color = priceColor;
    }
    if (Background) Background->color = active ? Engine::Color(1, 1, 1, 1) : Dimmed;
    if (TitleText) {
        const int rungs = ShopCategory ? static_cast<int>(ShopCategory->Levels.size()) : 0;
        // Without an item the ladder counts as complete: with five levels the title ends in 5/5.
        // Without a category both numbers fall back to 0.
        const int rung = item ? GetDisplayableItemLevel(item) : rungs;
        TitleText->text = Title + "  " + std::to_string(rung) + "/" + std::to_string(rungs);
    }
}

void EconomyShopCategoryUI::RenderMaxLevel() {
    // The ladder's top rung, and a word that fits beside it.
    ShopItem* top = nullptr;
    // Empty rungs are skipped and the last filled one wins. If there is none, top stays null and
    // the item image is hidden.
    if (ShopCategory)
        for (const auto& rung : ShopCategory->Levels)
            if (rung) top = rung.Get();
    Draw(top, "DONE", nullptr, false, Ink);
}

void EconomyShopCategoryUI::RenderItemForRV(ShopItem* item, bool isRvReady) {
    Draw(item, isRvReady ? "FREE" : "SOON", VideoSprite.Get(), isRvReady, Ink);
}

// The item must not be null, since its cost is read at once. Too few coins dim the background and
// also change the price colour.
void EconomyShopCategoryUI::RenderItemForMoney(ShopItem* item1, bool canAfford) {
    Draw(item1, std::to_string(item1->Cost), CoinSprite.Get(), canAfford, canAfford ? Ink : Short);
}

// Sends the item's unique id, not its display name; without an analytics manager nothing is
// reported.
void EconomyShopCategoryUI::ReportItemObtainedForAnalytics(ShopItem* item, const std::string& analyticsCategory) {
    if (auto* analytics = Marlow::Trellis::Analytics::AnalyticsManager::Instance())
        analytics->ReportEvent("shop_item_obtained", {{"item", item->UniqueId}, {"category", analyticsCategory}});
}

void EconomyShopCategoryUI::OnCantBuyItem() { Toast("NOT ENOUGH COINS"); }

void EconomyShopCategoryUI::OnMaxLevel() { Toast("ALL BOUGHT"); }
