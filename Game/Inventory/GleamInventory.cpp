/*
 * Supplies the inventory's upgrade strategy: every call logs the warning again and gives the
 * caller sole ownership of a new strategy object, with nothing kept between calls.
 */
#include "Game/Inventory/GleamInventory.h"

#include "Trellis/Inventory/LevelBasedInventoryUpgradeStrategy.h"
#include "engine/core/Log.h"

std::unique_ptr<Marlow::Trellis::Inventory::IInventoryUpgradeStrategy> GleamInventory::GetUpgradeStrategy() {
    Engine::Log::Warning(
        "Using default implementation of the 'GleamInventory.GetUpgradeStrategy()' framework method - which always "
        "returns new LevelBasedInventoryUpgradeStrategy(). Override if necessary.",
        this);
    return std::make_unique<Marlow::Trellis::Inventory::LevelBasedInventoryUpgradeStrategy>();
}
