/*
 * Answers the video-or-money question from the stored flag alone, ignoring what the player can
 * afford, and registers the strategies under the type names that settings use.
 */
#include "Trellis/Shop/RVTableShopPriceStrategy.h"

#include "Trellis/Shop/CashOnlyShopPriceStrategy.h"
#include "Trellis/Shop/InfiniteRVShopPriceStrategy.h"
#include "Trellis/Shop/ShopCategoryRVTable.h"
#include "engine/assets/TypeRegistry.h"

namespace Marlow::Trellis::Shop {

// Not a pure read: asking about a category for the first time adds its entry to the table and
// saves it.
bool RVTableShopPriceStrategy::IsRV(const ShopCategory& shopCategory, bool) {
    return ShopCategoryRVTable::Instance().GetWatchRV(shopCategory);
}

void RegisterShopPriceStrategies() {
    // The static's initializer runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        Engine::TypeRegistry::Register<CashOnlyShopPriceStrategy, IShopPriceStrategy>("CashOnlyShopPriceStrategy");
        Engine::TypeRegistry::Register<InfiniteRVShopPriceStrategy, IShopPriceStrategy>("InfiniteRVShopPriceStrategy");
        Engine::TypeRegistry::Register<RVTableShopPriceStrategy, IShopPriceStrategy>("RVTableShopPriceStrategy");
        return true;
    }();
    (void)registered;
}

}  // namespace Marlow::Trellis::Shop
