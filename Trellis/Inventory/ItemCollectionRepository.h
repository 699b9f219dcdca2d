#pragma once
// ItemCollectionRepository: the item collections by collection-type name ("Girls", ...).
//
//   {"type": "ItemCollectionRepository",
//    "collectionsByType": [{"key": "Girls", "value": "Data/Inventory/Girls"}]}
//
// The entries are enumerated in the order of the file's array. An object form
// ({"Girls": "Data/Inventory/Girls"}) is read too; JSON objects carry no order, so its entries are then
// enumerated by name.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Trellis/Inventory/IInventoryItem.h"
#include "Trellis/Inventory/InventoryItemCollection.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Inventory {

class ItemCollectionRepository : public Engine::DataAsset {
public:
    using Entry = std::pair<std::string, Engine::Ref<InventoryItemCollection>>;

    // The collection stored under that name, or null when the name is absent.
    InventoryItemCollection* GetCollection(const std::string& type) const;
    InventoryItemCollection* operator[](const std::string& type) const { return GetCollection(type); }
    bool TryGetCollection(const std::string& type, InventoryItemCollection*& collection) const;

    // The name of the first collection, in enumeration order, holding an item with this id; nothing when
    // no collection holds one. A null item has no category.
    std::optional<std::string> GetItemCategory(const IInventoryItem* item) const;
    std::optional<std::string> GetItemCategory(const std::string& itemId) const;

    const std::vector<Entry>& Entries() const { return collectionsByType; }
    // For content made in code: adds the name, or replaces the collection it names (keeping its place).
    void SetCollection(const std::string& type, Engine::Ref<InventoryItemCollection> collection);

    void Read(const Engine::JsonReader& json) override;

private:
    std::vector<Entry> collectionsByType;
};

}  // namespace Marlow::Trellis::Inventory
