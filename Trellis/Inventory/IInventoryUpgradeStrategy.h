#pragma once
// IInventoryUpgradeStrategy: which items the progress so far entitles the player to. The inventory asks
// its strategy at every start and unlocks what it returns.
#include <vector>

#include "Trellis/Inventory/IInventoryItem.h"

namespace Marlow::Trellis::Inventory {

class IInventoryUpgradeStrategy {
public:
    virtual ~IInventoryUpgradeStrategy() = default;
    // The items earned, in the order to unlock them. The pointers are to loaded item assets and are
    // meant to be used at once (handed to Inventory::Unlock), not kept.
    virtual std::vector<IInventoryItem*> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) = 0;
};

}  // namespace Marlow::Trellis::Inventory
