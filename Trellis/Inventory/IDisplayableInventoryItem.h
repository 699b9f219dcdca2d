#pragma once
// IDisplayableInventoryItem: an inventory item with a picture.
#include "Trellis/Inventory/IInventoryItem.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Marlow::Trellis::Inventory {

class IDisplayableInventoryItem : public IInventoryItem {
public:
    // The item's picture; null when it has none.
    virtual Engine::Ref<Engine::Sprite> GetIcon() const = 0;
};

}  // namespace Marlow::Trellis::Inventory
