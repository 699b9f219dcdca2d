#pragma once
// ResourceableAssetObject: a data asset that is a resourceable asset.
#include "engine/assets/DataAsset.h"
#include "Plinth/ResourceableAssets/IResourceableAsset.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceableAssetObject : public Engine::DataAsset, public IResourceableAsset {
protected:
    ResourceableAssetObject() = default;
};

}  // namespace Marlow::Plinth::ResourceableAssets
