#pragma once
// RVLockedLevelRewards: level rewards tied to rewarded videos. Carried as data only: nothing reads it.
//
//   {"type": "RVLockedLevelRewards", "RVLockedInventoryItems": []}
#include <vector>

#include "Trellis/Inventory/InventoryItemRef.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::Inventory {

class RVLockedLevelRewards : public Engine::DataAsset {
public:
    std::vector<InventoryItemRef> RVLockedInventoryItems;

    void Read(const Engine::JsonReader& json) override { json.GetList("RVLockedInventoryItems", RVLockedInventoryItems); }
};

}  // namespace Marlow::Trellis::Inventory
