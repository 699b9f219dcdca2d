/*
 * Gives a template's root component its own registration key: GetAddress builds its result from
 * the Address field at each call, so a later change to the field shows at once.
 */
#pragma once
// SingleAddressResourceableTemplate: an entity template registered under one address.
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Plinth/ResourceableAssets/ResourceableAssetBehaviour.h"

namespace Marlow::Plinth::ResourceableAssets {

class SingleAddressResourceableTemplate : public ResourceableAssetBehaviour {
public:
    Engine::Ref<ResourceableAddressObject> Address;

    ResourceableAddress GetAddress() const override { return Address; }
};

}  // namespace Marlow::Plinth::ResourceableAssets
