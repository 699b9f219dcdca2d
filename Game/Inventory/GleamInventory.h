#pragma once
// GleamInventory: the game's inventory (money, unlocked girls, level progress). Created at start-up
// under "[Singletons]" unless the first scene holds one (RegisterEconomyStartup).
#include <memory>

#include "Trellis/Inventory/IInventoryUpgradeStrategy.h"
#include "Trellis/Inventory/Inventory.h"

class GleamInventory : public Marlow::Trellis::Inventory::Inventory<GleamInventory> {
public:
    // Warns that the framework's default is in use, and returns a LevelBasedInventoryUpgradeStrategy.
    std::unique_ptr<Marlow::Trellis::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override;
};
