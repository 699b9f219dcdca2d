#pragma once
// IInventoryItem: anything the inventory can hold. The id is the item's identity everywhere in the
// economy (the stored lists, events, analytics): compared as exact, case-sensitive text, so two item
// objects with the same id count as the same item.
#include <string>

namespace Marlow::Trellis::Inventory {

class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual std::string GetUniqueId() const = 0;
};

}  // namespace Marlow::Trellis::Inventory
