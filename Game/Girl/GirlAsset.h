#pragma once
// GirlAsset: a girl a level can load, registered under its own address (Data/Girls/<Name>Address):
//   {"type": "GirlAsset", "Address": "Data/Girls/AvaAddress", "GirlController": "Girls/Ava"}
// GirlController is the girl template to instantiate (see GirlTemplates.h).
#include "engine/assets/JsonReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/SingleAddressResourceableAsset.h"

class GirlAsset : public Marlow::Plinth::ResourceableAssets::SingleAddressResourceableAsset {
public:
    Engine::Ref<Engine::Template> GirlController;

    void Read(const Engine::JsonReader& json) override {
        SingleAddressResourceableAsset::Read(json);
        json.Get("GirlController", GirlController);
    }
};
