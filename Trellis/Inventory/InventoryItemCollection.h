#pragma once
// InventoryItemCollection: a named group of items in authoring order (the girls, ...).
//
//   {"type": "InventoryItemCollection", "items": ["Data/Inventory/Items/Girl_Ava", "..."]}
#include <cstddef>
#include <vector>

#include "Trellis/Inventory/InventoryItemRef.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::Inventory {

class InventoryItemCollection : public Engine::DataAsset {
public:
    int Count() const { return static_cast<int>(items.size()); }
    // The item at this position (null when its asset is gone); a position out of range is an ArgumentError.
    IInventoryItem* operator[](int index) const;
    // True when that very item object is in the list (identity, not id).
    bool Contains(const IInventoryItem* item) const;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // For content made in code (tools, tests).
    void Add(InventoryItemRef item) { items.push_back(std::move(item)); }

    void Read(const Engine::JsonReader& json) override;

private:
    std::vector<InventoryItemRef> items;
};

}  // namespace Marlow::Trellis::Inventory
