/*
 * Reads a shop item's id and cost, refusing an empty id or a cost out of range, and registers the
 * type once by name.
 */
#include "Trellis/Shop/ShopItem.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TypeRegistry.h"

namespace Marlow::Trellis::Shop {

void ShopItem::Read(const Engine::JsonReader& json) {
    json.Get("UniqueId", UniqueId);
    json.Get("Cost", Cost);
    if (UniqueId.empty()) json.Field("UniqueId").FailWith("a shop item needs a non-empty UniqueId");
    // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 are refused.
    if (Cost < 0 || Cost > MaxCost) json.Field("Cost").FailWith("must be from 0 to " + std::to_string(MaxCost));
}

void RegisterShopItemType() {
    static const bool registered = [] {
        Engine::TypeRegistry::Register<ShopItem, Engine::DataAsset>("ShopItem");
        return true;
    }();
    (void)registered;
}

}  // namespace Marlow::Trellis::Shop
