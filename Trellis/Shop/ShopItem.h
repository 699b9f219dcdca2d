#pragma once
// ShopItem: one rung of a shop category's ladder, authored as a data asset; the inventory holds it by
// its id like any other item.
//
//   {"type": "ShopItem", "UniqueId": "Shop_Vanity_Mirror", "Cost": 40}
#include <string>

#include "Trellis/Inventory/IInventoryItem.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::Shop {

class ShopItem : public Engine::DataAsset, public Inventory::IInventoryItem {
public:
    // Far beyond any price a ladder asks; the inventory's money stays within its own range.
    static constexpr int MaxCost = 1'000'000;

    std::string UniqueId;
    int Cost = 0;  // money, 0 to MaxCost

    std::string GetUniqueId() const override { return UniqueId; }

    void Read(const Engine::JsonReader& json) override;
};

// Registers ShopItem with Engine::TypeRegistry, so item lists of the inventory can name shop items.
void RegisterShopItemType();

}  // namespace Marlow::Trellis::Shop
