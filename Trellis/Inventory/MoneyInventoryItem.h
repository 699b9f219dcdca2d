#pragma once
// MoneyInventoryItem: an item that stands for a sum of money. It is never recorded as unlocked:
// unlocking it adds Amount to the inventory's money.
//
//   {"type": "MoneyInventoryItem", "UniqueId": "Money_Coins100_100", "Amount": 100}
#include "Trellis/Inventory/DisplayableInventoryItem.h"

namespace Marlow::Trellis::Inventory {

class MoneyInventoryItem : public DisplayableInventoryItem {
public:
    int Amount = 0;

    // The authoring hook for a change of Amount: UniqueId becomes "Money_{asset name}_{Amount}".
    // Nothing in the running game calls it.
    void OnAmountChanged();

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Inventory
