#pragma once
// ResourceableAssetBehaviour: the root component of an entity template that is a resourceable asset
// (one per entity).
#include "engine/core/Component.h"
#include "Plinth/ResourceableAssets/IResourceableAsset.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceableAssetBehaviour : public Engine::Component, public IResourceableAsset {
public:
    // Names of the content tools' validation hooks and layout group.
    static constexpr const char* IsAddressAssignedMethodName = "IsAddressAssigned";
    static constexpr const char* CheckForDuplicatesMethodName = "CheckForDuplicates";
    static constexpr const char* AddressHorizontalGroup = "Address";

protected:
    ResourceableAssetBehaviour() = default;
};

}  // namespace Marlow::Plinth::ResourceableAssets
