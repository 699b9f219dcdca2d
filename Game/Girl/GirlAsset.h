#pragma once
// GirlAsset: a girl a level can load. Its address is the girl's inventory item (a DisplayableInventoryItem
// is an address object), the item a level names as its girl:
//   {"type": "GirlAsset", "Address": "Data/Inventory/Items/Ava", "GirlController": "Girls/Ava"}
// GirlController is the girl template to instantiate (see GirlTemplates.h).
#include "engine/assets/JsonReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/SingleAddressResourceableAsset.h"
#include "Trellis/Inventory/InventoryItemRef.h"

class GirlAsset : public Marlow::Plinth::ResourceableAssets::SingleAddressResourceableAsset {
public:
    Engine::Ref<Engine::Template> GirlController;

    void Read(const Engine::JsonReader& json) override {
        // The address file names an inventory item class, which must be known before it is loaded.
        Marlow::Trellis::Inventory::RegisterInventoryItemTypes();
        SingleAddressResourceableAsset::Read(json);
        json.Get("GirlController", GirlController);
    }
};
