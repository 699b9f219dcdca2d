#pragma once
// ResourceLocatorEntry: where the asset registered under an address is found among the built-in
// resources, and what kind of asset it is.
//
// JSON: {"address": "Data/Girls/LenaAddress", "location": "Girls/Lena", "type": "Asset"}
#include <string>

#include "engine/assets/JsonReader.h"
#include "Plinth/ResourceableAssets/ResourceType.h"
#include "Plinth/ResourceableAssets/ResourceableAddress.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceLocatorEntry {
public:
    ResourceLocatorEntry() = default;
    ResourceLocatorEntry(std::string location, ResourceType type, ResourceableAddress address)
        : location(std::move(location)), type(type), address(std::move(address)) {}

    // The asset's path within the built-in resources.
    const std::string& Location() const { return location; }
    ResourceType Type() const { return type; }
    const ResourceableAddress& Address() const { return address; }

    void Read(const Engine::JsonReader& json) {
        json.Get("location", location);
        json.Get("type", type);
        json.Get("address", address);
    }

private:
    std::string location;
    ResourceType type = ResourceType::Asset;
    ResourceableAddress address;
};

}  // namespace Marlow::Plinth::ResourceableAssets
