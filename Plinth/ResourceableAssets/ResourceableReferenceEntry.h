/*
 * Wraps a single address so that a reference can keep it in an optional, where the presence of the
 * entry, not the address inside, decides whether the reference counts as assigned.
 */
#pragma once
// ResourceableReferenceEntry: the address a resourceable reference holds. JSON: {"address": ...}.
#include "engine/assets/JsonReader.h"
#include "Plinth/ResourceableAssets/ResourceableAddress.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceableReferenceEntry {
public:
    ResourceableReferenceEntry() = default;
    explicit ResourceableReferenceEntry(ResourceableAddress address) : address(std::move(address)) {}

    const ResourceableAddress& Address() const { return address; }
    // Takes the same JSON object the owning reference was given, not a nested one.
    void Read(const Engine::JsonReader& json) { json.Get("address", address); }

private:
    ResourceableAddress address;
};

}  // namespace Marlow::Plinth::ResourceableAssets
