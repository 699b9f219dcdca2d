#pragma once
// RVTableShopPriceStrategy: the stored RV table decides (ShopCategoryRVTable): after a purchase with
// money the category's next rung asks for a video, after a watched video money again.
#include "Trellis/Shop/IShopPriceStrategy.h"

namespace Marlow::Trellis::Shop {

class RVTableShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory& shopCategory, bool canAfford) override;
};

}  // namespace Marlow::Trellis::Shop
