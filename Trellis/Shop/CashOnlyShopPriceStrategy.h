#pragma once
// CashOnlyShopPriceStrategy: everything is paid with money.
#include "Trellis/Shop/IShopPriceStrategy.h"

namespace Marlow::Trellis::Shop {

class CashOnlyShopPriceStrategy : public IShopPriceStrategy {
public:
    bool IsRV(const ShopCategory&, bool) override { return false; }
};

}  // namespace Marlow::Trellis::Shop
