#pragma once
// InventoryItemRef: a reference to an item asset through its IInventoryItem contract, as collections,
// settings and reward lists hold them. Like Engine::Ref it keeps the asset loaded and reads as null once
// the asset is destroyed.
//
// In JSON an item is the path of its asset ("Data/Inventory/Items/Girl_Ava"); the asset's class must be
// an inventory item (DisplayableInventoryItem, MoneyInventoryItem, a shop item, ...) registered with
// Engine::TypeRegistry. Reading a path whose asset is of another class is an AssetFormatError; a path
// that does not load leaves a null reference (the asset database has logged why).
#include <type_traits>

#include "Trellis/Inventory/IInventoryItem.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Inventory {

class InventoryItemRef {
public:
    InventoryItemRef() = default;
    InventoryItemRef(std::nullptr_t) {}
    // Any engine object that is also an inventory item.
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Engine::Object, T> &&
                                                      std::is_base_of_v<IInventoryItem, T>>>
    InventoryItemRef(T* item) : object(item), item(item) {}
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Engine::Object, T> &&
                                                      std::is_base_of_v<IInventoryItem, T>>>
    InventoryItemRef(const Engine::Ref<T>& ref) : InventoryItemRef(ref.Get()) {}

    // One object seen both ways (an asset loaded by its base class, then cast to its item contract).
    static InventoryItemRef FromParts(Engine::Object* object, IInventoryItem* item) {
        InventoryItemRef ref;
        ref.object = object;
        ref.item = object ? item : nullptr;
        return ref;
    }

    // The item, or null when none was set or its asset is gone.
    IInventoryItem* Get() const { return object ? item : nullptr; }
    IInventoryItem* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const Engine::Ref<Engine::Object>& AsObject() const { return object; }

    friend bool operator==(const InventoryItemRef& a, const InventoryItemRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const InventoryItemRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Engine::Ref<Engine::Object> object;
    IInventoryItem* item = nullptr;
};

// Registers the item asset classes of this library (DisplayableInventoryItem, MoneyInventoryItem) with
// Engine::TypeRegistry; reading an InventoryItemRef does it first, so authored lists just work.
void RegisterInventoryItemTypes();

}  // namespace Marlow::Trellis::Inventory

template <>
struct Engine::JsonValue<Marlow::Trellis::Inventory::InventoryItemRef> {
    static void Read(const Engine::JsonReader& node, Marlow::Trellis::Inventory::InventoryItemRef& out);
};
