/*
 * Fills a map from address to entry out of JSON and searches it. Lookup adds error logging to the
 * silent Find; both return pointers into the map, which stay owned by it.
 */
#include "Plinth/ResourceableAssets/ResourceLocator.h"

#include <vector>

#include "engine/core/Log.h"

namespace Marlow::Plinth::ResourceableAssets {

void ResourceLocator::Read(const Engine::JsonReader& json) {
    std::vector<ResourceLocatorEntry> entries;
    json.Get("locationsForAssets", entries);
    for (ResourceLocatorEntry& entry : entries) {
        ResourceableAddress key = entry.Address();
        // When two entries share an address, the later one wins. An entry with a null address is
        // stored too, but Find never returns it.
        locationsForAssets.insert_or_assign(std::move(key), std::move(entry));
    }
}

const ResourceLocatorEntry* ResourceLocator::Find(const ResourceableAddress& address) const {
    if (address.IsNull()) return nullptr;
    auto it = locationsForAssets.find(address);
    return it == locationsForAssets.end() ? nullptr : &it->second;
}

const ResourceLocatorEntry* ResourceLocator::Lookup(const ResourceableAddress& address, const char* verb) const {
    // Tested before Find so that a null address gets its own message, not the unregistered one.
    if (address.IsNull()) {
        Engine::Log::Error(std::string("Trying to ") + verb + " an asset with a NULL address", this);
        return nullptr;
    }
    const ResourceLocatorEntry* entry = Find(address);
    if (!entry)
        Engine::Log::Error(std::string("Trying to ") + verb +
                               " an asset with an address not registered in the Resourceable Assets " + address.ToString(),
                           this);
    return entry;
}

}  // namespace Marlow::Plinth::ResourceableAssets
