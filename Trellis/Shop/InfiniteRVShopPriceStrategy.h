#pragma once
// InfiniteRVShopPriceStrategy: what the player cannot afford is offered for a video instead.
#include "Trellis/Shop/IShopPriceStrategy.h"

namespace Marlow::Trellis::Shop {

class InfiniteRVShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory&, bool canAfford) override { return !canAfford; }
};

}  // namespace Marlow::Trellis::Shop
