#pragma once
// IResourceableAsset: an asset registered in the ResourceLocator under the address it reports.
#include "Plinth/ResourceableAssets/ResourceableAddress.h"

namespace Marlow::Plinth::ResourceableAssets {

class IResourceableAsset {
public:
    virtual ~IResourceableAsset() = default;
    virtual ResourceableAddress GetAddress() const = 0;
};

}  // namespace Marlow::Plinth::ResourceableAssets
