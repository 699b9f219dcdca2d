/*
 * Reads the address object's own fields through the base class, then the item's id and icon.
 */
#include "Trellis/Inventory/DisplayableInventoryItem.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Inventory {

void DisplayableInventoryItem::Read(const Engine::JsonReader& json) {
    ResourceableAddressObject::Read(json);
    json.Get("UniqueId", UniqueId);
    json.GetAsset("Icon", Icon);
}

}  // namespace Marlow::Trellis::Inventory
