#pragma once
// EconomyShopCategoryUI: the buy button of a shop category in the Economy scene. It draws the offer on
// the button (the item's picture, its price in coins, or a video mark: FREE when a video is ready, SOON
// while none is; DONE with the top rung's picture once the ladder is complete), names the category and
// the rung above it, and says why a tap cannot buy. Its shop day is the day of the next level to play when the
// scene opened. An item's picture is "art/shop/<item asset name>.svg". While it offers a video, the
// drawing follows the video's readiness as the RV button reports it (the offer's state itself changes
// only with money and unlocks).
#include <string>

#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Shop/ShopCategoryUI.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EconomyShopCategoryUI : public Marlow::Trellis::Shop::ShopCategoryUI<GleamInventory> {
public:
    std::string Title;  // "VANITY"
    Engine::Ref<Engine::UI::Image> Background;
    Engine::Ref<Engine::UI::Image> ItemImage;
    Engine::Ref<Engine::UI::Image> PriceIcon;
    Engine::Ref<Engine::UI::Text> PriceText;
    Engine::Ref<Engine::UI::Text> TitleText;
    Engine::Ref<Engine::Sprite> CoinSprite;
    Engine::Ref<Engine::Sprite> VideoSprite;

    static constexpr Engine::Color Dimmed{0.62f, 0.58f, 0.62f, 1.0f};
    static constexpr Engine::Color Short{0.85f, 0.18f, 0.25f, 1.0f};  // a price the player cannot pay

protected:
    void Start() override;
    void OnDestroy() override;

    Marlow::Trellis::Levels::LevelDay* GetCurrentDay() override;
    Marlow::Trellis::Levels::LevelSeries* GetLevelSeries() override;
    bool IsRewardAdReady() override;
    void RenderMaxLevel() override;
    void RenderItemForRV(Marlow::Trellis::Shop::ShopItem* item, bool isRvReady) override;
    void RenderItemForMoney(Marlow::Trellis::Shop::ShopItem* item1, bool canAfford) override;
    void ReportItemObtainedForAnalytics(Marlow::Trellis::Shop::ShopItem* item, const std::string& analyticsCategory) override;
    void OnCantBuyItem() override;
    void OnMaxLevel() override;

private:
    void OnVideoReadiness(bool ready);
    void Draw(Marlow::Trellis::Shop::ShopItem* item, const std::string& price, Engine::Sprite* priceIcon, bool active,
              Engine::Color priceColor);

    Engine::Ref<Marlow::Trellis::Levels::LevelDay> shopDay;
};
