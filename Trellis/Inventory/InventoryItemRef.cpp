/*
 * Turns an asset path in JSON into an item reference: the item classes are registered, the asset
 * is loaded by its DataAsset base and then cast to IInventoryItem. A null node, an empty path or a
 * failed load gives a null reference, while a wrong node kind or asset class is reported through
 * the node.
 */
#include "Trellis/Inventory/InventoryItemRef.h"

#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Inventory/MoneyInventoryItem.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"

namespace Marlow::Trellis::Inventory {

void RegisterInventoryItemTypes() {
    // The initializer of a function static runs once, so reading a long list registers the classes
    // only for its first element.
    static const bool registered = [] {
        Engine::TypeRegistry::Register<DisplayableInventoryItem, Engine::DataAsset>("DisplayableInventoryItem");
        Engine::TypeRegistry::Register<MoneyInventoryItem, Engine::DataAsset>("MoneyInventoryItem");
        return true;
    }();
    (void)registered;
}

}  // namespace Marlow::Trellis::Inventory

void Engine::JsonValue<Marlow::Trellis::Inventory::InventoryItemRef>::Read(
    const Engine::JsonReader& node, Marlow::Trellis::Inventory::InventoryItemRef& out) {
    using namespace Marlow::Trellis::Inventory;
    RegisterInventoryItemTypes();
    if (node.IsNull()) {
        out = nullptr;
        return;
    }
    if (!node.Json().is_string()) node.Fail("an inventory item asset path string");
    const std::string& path = node.Json().get_ref<const std::string&>();
    if (path.empty()) {
        out = nullptr;
        return;
    }
    Engine::Ref<Engine::DataAsset> asset = Engine::Resources::Load<Engine::DataAsset>(path);
    if (!asset) {
        out = nullptr;  // Load has logged why
        return;
    }
    // Both views go to FromParts: the object reference tracks the asset's lifetime, the item
    // pointer gives its contract.
    auto* item = dynamic_cast<IInventoryItem*>(asset.Get());
    if (!item)
        node.FailWith("asset '" + path + "' is a " + Engine::ShortTypeName(typeid(*asset.Get())) +
                      ", not an inventory item");
    out = InventoryItemRef::FromParts(asset.Get(), item);
}
