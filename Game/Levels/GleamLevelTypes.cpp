#include "Game/Levels/GleamLevelTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "Game/Levels/GleamLevel.h"
#include "Trellis/Inventory/InventoryItemRef.h"

void RegisterGleamLevelTypes() {
    Engine::TypeRegistry::Register<GleamLevel, Marlow::Trellis::Levels::Level>("GleamLevel");
    // A level's LevelReward is read as any data asset, so the item classes must be known by name.
    Marlow::Trellis::Inventory::RegisterInventoryItemTypes();
}
