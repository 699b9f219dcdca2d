#pragma once
// ResourceLocator: the map from address to the resource path of the asset it stands for, loaded from
// Resources/ResourceLocator.json, filled when content is made and only read at run time.
//
//   {"type": "ResourceLocator", "locationsForAssets": [
//       {"address": "Data/Girls/LenaAddress", "location": "Girls/Lena", "type": "Asset"},
//       {"address": ["Data/Rooms/Spa", "Data/Props/Mirror"], "location": "Prefabs/SpaMirror", "type": "Template"}]}
//
// Lookups compare addresses by identity (pairs by value). A null or unregistered address logs an error
// and gives null; so does an asset the engine cannot find at the registered path (the engine says why).
#include <string>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "Plinth/ResourceableAssets/ResourceLocatorEntry.h"
#include "Plinth/ResourceableAssets/ResourceableAddress.h"
#include "Plinth/SingletonAsset.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceLocator : public SingletonAsset<ResourceLocator> {
public:
    void Read(const Engine::JsonReader& json) override;

    template <typename T>
    Engine::Ref<T> Load(const ResourceableAddress& address) const {
        const ResourceLocatorEntry* entry = Lookup(address, "load");
        if (!entry) return {};
        return Engine::Resources::Load<T>(entry->Location());
    }

    // A new instance of the template registered under the address, under parent (none: the scene root).
    template <typename T>
    T* Instantiate(const ResourceableAddress& address, Engine::Transform* parent = nullptr,
                   bool worldPositionStays = true) const {
        const ResourceLocatorEntry* entry = Lookup(address, "instantiate");
        if (!entry) return nullptr;
        Engine::Ref<Engine::Template> original = Engine::Resources::Load<Engine::Template>(entry->Location());
        if (!original) return nullptr;
        return Engine::Instantiate<T>(original, parent, worldPositionStays);
    }

    // The entry of a registered address, or null; logs nothing.
    const ResourceLocatorEntry* Find(const ResourceableAddress& address) const;

private:
    // The entry, or null with the error for `verb` ("load", "instantiate") logged.
    const ResourceLocatorEntry* Lookup(const ResourceableAddress& address, const char* verb) const;

    std::unordered_map<ResourceableAddress, ResourceLocatorEntry, ResourceableAddressHash> locationsForAssets;
};

}  // namespace Marlow::Plinth::ResourceableAssets
