/*
 * Walks the played series from its first level and gathers the rewards of those before the last
 * completed index, skipping empty level slots and levels without a reward.
 */
#include "Trellis/Inventory/LevelBasedInventoryUpgradeStrategy.h"

#include <algorithm>

#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/Levels/Level.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Inventory {

std::vector<IInventoryItem*> LevelBasedInventoryUpgradeStrategy::GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) {
    std::vector<IInventoryItem*> result;
    Levels::LevelSeries* series = Levels::LevelFlowSettings::RequireGlobalInstance().GetLevelSeries();
    if (!series) {
        Engine::Log::Error("No level series set in Level Flow Settings. Bailing on inventory upgrade.");
        return result;
    }
    const auto& levels = series->GetLevels();
    // With 10 levels, index 3 gives count 3 (levels 0 to 2) and index 25 gives 10. The size is
    // cast to int so that -1 stays negative and the loop does not run.
    const int count = std::min(static_cast<int>(levels.size()), lastCompletedLevelIndex);
    for (int i = 0; i < count; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        if (!level) continue;
        if (IInventoryItem* reward = level->LevelReward()) result.push_back(reward);
    }
    return result;
}

}  // namespace Marlow::Trellis::Inventory
