/*
 * Reads the shop's price strategy from JSON, registering the strategy kinds first and falling back
 * to cash-only when none results.
 */
#include "Trellis/Shop/ShopPriceSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Shop {

void ShopPriceSettings::Read(const Engine::JsonReader& json) {
    RegisterShopPriceStrategies();
    json.Get("shopPriceStrategy", shopPriceStrategy);
    if (!shopPriceStrategy) shopPriceStrategy = std::make_shared<CashOnlyShopPriceStrategy>();
}

}  // namespace Marlow::Trellis::Shop
