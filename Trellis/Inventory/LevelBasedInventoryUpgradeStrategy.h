#pragma once
// LevelBasedInventoryUpgradeStrategy: the rewards of the levels completed so far.
//
// With last completed global index n, the rewards of levels 0 .. n-1 of the series played (those that
// have one), in level order. The bound is strict: level n's own reward comes once a later level is
// completed and the inventory starts again. Nothing for -1 or 0; everything for an index past the end.
// The same rewards are returned at every start; Inventory::Unlock tolerates repeats.
#include "Trellis/Inventory/IInventoryUpgradeStrategy.h"

namespace Marlow::Trellis::Inventory {

class LevelBasedInventoryUpgradeStrategy : public IInventoryUpgradeStrategy {
public:
    // Logs "No level series set in Level Flow Settings. Bailing on inventory upgrade." and returns
    // nothing when the shared LevelFlowSettings names no series; throws Engine::MissingReferenceError
    // when there is no LevelFlowSettings asset at all.
    std::vector<IInventoryItem*> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) override;
};

}  // namespace Marlow::Trellis::Inventory
