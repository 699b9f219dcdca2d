#pragma once
// IShopPriceStrategy: decides whether a category's next item is offered for a rewarded video instead of
// money. Stored inside ShopPriceSettings, named by its "type".
namespace Marlow::Trellis::Shop {

class ShopCategory;

class IShopPriceStrategy {
public:
    virtual ~IShopPriceStrategy() = default;
    virtual bool IsRV(const ShopCategory& shopCategory, bool canAfford) = 0;
};

// Registers the three strategies of this library with Engine::TypeRegistry (reading ShopPriceSettings
// does it first).
void RegisterShopPriceStrategies();

}  // namespace Marlow::Trellis::Shop
