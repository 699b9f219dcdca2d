#pragma once
// ShopPriceSettings: which price strategy the shop's category buttons follow. Loaded from
// Resources/ShopPriceSettings.json:
//   {"type": "ShopPriceSettings", "shopPriceStrategy": {"type": "RVTableShopPriceStrategy"}}
// Without a strategy (or a null one) everything is paid with money.
#include <memory>

#include "Plinth/SettingsAsset.h"
#include "Trellis/Shop/CashOnlyShopPriceStrategy.h"
#include "Trellis/Shop/IShopPriceStrategy.h"

namespace Marlow::Trellis::Shop {

class ShopPriceSettings : public Plinth::SettingsAsset<ShopPriceSettings> {
public:
    ShopPriceSettings() = default;

    // Shared by every button that follows these settings.
    const std::shared_ptr<IShopPriceStrategy>& ShopPriceStrategy() const { return shopPriceStrategy; }

    void Read(const Engine::JsonReader& json) override;

private:
    std::shared_ptr<IShopPriceStrategy> shopPriceStrategy = std::make_shared<CashOnlyShopPriceStrategy>();
};

}  // namespace Marlow::Trellis::Shop
