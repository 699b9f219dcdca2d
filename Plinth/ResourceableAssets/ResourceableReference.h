#pragma once
// ResourceableReference<T>: a field that names a resourceable asset by address (TemplateRes, AssetRes).
// It is assigned when it holds an entry; reading Address() of an unassigned one is a programming error
// and throws. JSON: {"address": "Data/Girls/LenaAddress"}; a missing field leaves it unassigned.
#include <optional>

#include "engine/assets/JsonReader.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "Plinth/ResourceableAssets/ResourceType.h"
#include "Plinth/ResourceableAssets/ResourceableAddress.h"
#include "Plinth/ResourceableAssets/ResourceableReferenceEntry.h"

namespace Marlow::Plinth::ResourceableAssets {

template <typename T>
class ResourceableReference {
public:
    bool IsAssigned() const { return resourceableRefEntry.has_value(); }

    const ResourceableAddress& Address() const {
        if (!resourceableRefEntry)
            throw Engine::InvalidOperationError("This reference to a " + Engine::ShortTypeName<T>() +
                                                " has no address assigned; test IsAssigned() first.");
        return resourceableRefEntry->Address();
    }

    void Read(const Engine::JsonReader& json) {
        resourceableRefEntry.reset();
        if (json.Has("address")) {
            ResourceableReferenceEntry entry;
            entry.Read(json);
            resourceableRefEntry = std::move(entry);
        }
    }

protected:
    explicit ResourceableReference(ResourceType type) : resourceType(type) {}
    ResourceableReference(ResourceType type, ResourceableAddress address)
        : resourceableRefEntry(ResourceableReferenceEntry(std::move(address))), resourceType(type) {}

    std::optional<ResourceableReferenceEntry> resourceableRefEntry;
    ResourceType resourceType;
};

}  // namespace Marlow::Plinth::ResourceableAssets
