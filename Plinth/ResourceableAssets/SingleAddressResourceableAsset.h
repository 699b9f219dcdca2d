#pragma once
// SingleAddressResourceableAsset: a data asset registered under one address (the game's girl asset).
// Subclasses read their own fields and call this Read for "Address".
#include "engine/assets/JsonReader.h"
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Plinth/ResourceableAssets/ResourceableAssetObject.h"
#include "Plinth/ResourceableAssets/Resourceables.h"

namespace Marlow::Plinth::ResourceableAssets {

class SingleAddressResourceableAsset : public ResourceableAssetObject {
public:
    // The content folder of such assets.
    static constexpr const char* Location = "Data";

    Engine::Ref<ResourceableAddressObject> Address;

    ResourceableAddress GetAddress() const override { return Address; }
    void Read(const Engine::JsonReader& json) override { json.Get("Address", Address); }

    template <typename T>
    static Engine::Ref<T> Load(ResourceableAddressObject* address) {
        return Resourceables::Load<T>(address);
    }

protected:
    SingleAddressResourceableAsset() = default;
};

}  // namespace Marlow::Plinth::ResourceableAssets
