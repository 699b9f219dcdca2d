#pragma once
// ResourceableAddressObject: an address, a field-less data asset whose identity is the key under which
// a resourceable asset is registered. Loaded assets are one instance per path, so identity holds.
#include "engine/assets/DataAsset.h"

namespace Marlow::Plinth::ResourceableAssets {

class ResourceableAddressObject : public Engine::DataAsset {
public:
    // The content folder where addresses are made.
    static constexpr const char* Location = "Data";
};

}  // namespace Marlow::Plinth::ResourceableAssets
