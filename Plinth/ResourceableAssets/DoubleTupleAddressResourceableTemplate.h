#pragma once
// DoubleTupleAddressResourceableTemplate: an entity template registered under an ordered pair of
// addresses; no address at all while either is missing.
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Plinth/ResourceableAssets/ResourceableAssetBehaviour.h"

namespace Marlow::Plinth::ResourceableAssets {

class DoubleTupleAddressResourceableTemplate : public ResourceableAssetBehaviour {
public:
    Engine::Ref<ResourceableAddressObject> TupleFirstAddress;
    Engine::Ref<ResourceableAddressObject> TuppleSecondAddress;

    ResourceableAddress GetAddress() const override {
        if (!TupleFirstAddress || !TuppleSecondAddress) return {};
        return ResourceableAddress::Pair(TupleFirstAddress.Get(), TuppleSecondAddress.Get());
    }
};

}  // namespace Marlow::Plinth::ResourceableAssets
