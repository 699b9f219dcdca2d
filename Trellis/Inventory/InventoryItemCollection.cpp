/*
 * Bounds-checked access, identity search and JSON loading for an ordered list of item references;
 * a null result within bounds means that slot holds no live asset.
 */
#include "Trellis/Inventory/InventoryItemCollection.h"

#include "engine/core/Errors.h"

namespace Marlow::Trellis::Inventory {

IInventoryItem* InventoryItemCollection::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Engine::ArgumentError("index", "Item position " + std::to_string(index) + " is outside collection '" +
                                                 GetName() + "' of " + std::to_string(Count()) + " items.");
    return items[static_cast<std::size_t>(index)].Get();
}

bool InventoryItemCollection::Contains(const IInventoryItem* item) const {
    if (!item) return false;
    // A slot whose asset is gone reads as null and cannot match, because item is non-null here.
    for (const auto& held : items)
        if (held.Get() == item) return true;
    return false;
}

void InventoryItemCollection::Read(const Engine::JsonReader& json) { json.GetList("items", items); }

}  // namespace Marlow::Trellis::Inventory
