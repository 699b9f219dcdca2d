#pragma once
// DisplayableInventoryItem: a collectable item, authored as a data asset under "Data/Inventory/Items".
// It is an address object, so other content can name it and the inventory can store its id.
//
//   {"type": "DisplayableInventoryItem", "UniqueId": "Girl_Ava", "Icon": "art/girls/Ava/Ava.svg"}
#include <string>

#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Trellis/Inventory/IDisplayableInventoryItem.h"

namespace Marlow::Trellis::Inventory {

class DisplayableInventoryItem : public Plinth::ResourceableAssets::ResourceableAddressObject,
                                 public IDisplayableInventoryItem {
public:
    // The folder of these assets among the built-in resources.
    static constexpr const char* Location = "Data/Inventory/Items";

    std::string UniqueId;
    Engine::Ref<Engine::Sprite> Icon;

    std::string GetUniqueId() const override { return UniqueId; }
    Engine::Ref<Engine::Sprite> GetIcon() const override { return Icon; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Inventory
