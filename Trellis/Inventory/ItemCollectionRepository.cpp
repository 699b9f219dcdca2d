/*
 * Holds named item collections as a vector of pairs searched from the front, so the vector's order
 * settles both enumeration and which category an item gets when two collections hold its id. Read
 * builds a complete list from either JSON form and then replaces the old one, while SetCollection
 * changes a single entry in place. A name may be held with a null reference, which the lookups
 * allow for.
 */
#include "Trellis/Inventory/ItemCollectionRepository.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Inventory {

InventoryItemCollection* ItemCollectionRepository::GetCollection(const std::string& type) const {
    for (const auto& [name, collection] : collectionsByType)
        if (name == type) return collection.Get();
    return nullptr;
}

// True means the name is present, not that the pointer is usable: a name held with a null
// reference gives true and null. GetCollection returns null in both cases.
bool ItemCollectionRepository::TryGetCollection(const std::string& type, InventoryItemCollection*& collection) const {
    for (const auto& [name, held] : collectionsByType) {
        if (name == type) {
            collection = held.Get();
            return true;
        }
    }
    collection = nullptr;
    return false;
}

std::optional<std::string> ItemCollectionRepository::GetItemCategory(const IInventoryItem* item) const {
    if (!item) return std::nullopt;
    return GetItemCategory(item->GetUniqueId());
}

std::optional<std::string> ItemCollectionRepository::GetItemCategory(const std::string& itemId) const {
    for (const auto& [name, collection] : collectionsByType) {
        if (!collection) continue;
        for (const auto& item : *collection)
            if (item && item->GetUniqueId() == itemId) return name;
    }
    return std::nullopt;
}

void ItemCollectionRepository::SetCollection(const std::string& type, Engine::Ref<InventoryItemCollection> collection) {
    for (auto& [name, held] : collectionsByType) {
        if (name == type) {
            held = std::move(collection);
            return;
        }
    }
    collectionsByType.emplace_back(type, std::move(collection));
}

void ItemCollectionRepository::Read(const Engine::JsonReader& json) {
    if (!json.Has("collectionsByType")) return;
    const Engine::JsonReader field = json.Field("collectionsByType");
    // Filled aside and moved into the member last, so leaving by an exception keeps the previous
    // entries.
    std::vector<Entry> entries;
    if (field.IsArray()) {
        for (std::size_t i = 0; i < field.Size(); ++i) {
            const Engine::JsonReader entry = field.Element(i);
            if (!entry.IsObject()) entry.Fail("an object with \"key\" and \"value\"");
            Entry read;
            entry.Field("key").Read(read.first);
            entry.Get("value", read.second);
            // Lookups by name stop at the first match, so a second entry of that name could never
            // be reached through them.
            for (const auto& earlier : entries)
                if (earlier.first == read.first)
                    entry.FailWith("collection type '" + read.first + "' is listed twice");
            entries.push_back(std::move(read));
        }
    } else if (field.IsObject()) {
        for (auto it = field.Json().begin(); it != field.Json().end(); ++it) {
            Entry read{it.key(), {}};
            field.Get(it.key(), read.second);
            entries.push_back(std::move(read));
        }
    } else {
        field.Fail("an array of {\"key\", \"value\"} pairs or an object");
    }
    collectionsByType = std::move(entries);
}

}  // namespace Marlow::Trellis::Inventory
