#pragma once
// InitialInventory: what a new player starts with.
//
//   {"type": "InitialInventory", "InitialMoney": 0, "InitialUnlockedInventoryItems": ["Data/Inventory/Items/Girl_Ava"]}
#include <vector>

#include "Trellis/Inventory/InventoryItemRef.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::Inventory {

class InitialInventory : public Engine::DataAsset {
public:
    int InitialMoney = 0;
    std::vector<InventoryItemRef> InitialUnlockedInventoryItems;

    void Read(const Engine::JsonReader& json) override {
        json.Get("InitialMoney", InitialMoney);
        json.GetList("InitialUnlockedInventoryItems", InitialUnlockedInventoryItems);
    }
};

}  // namespace Marlow::Trellis::Inventory
