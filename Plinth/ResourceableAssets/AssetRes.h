#pragma once
// AssetRes<T>: names a data asset by address; Load loads it (null, with the error logged, when anything
// is missing).
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableReference.h"
#include "Plinth/ResourceableAssets/Resourceables.h"

namespace Marlow::Plinth::ResourceableAssets {

template <typename T>
class AssetRes : public ResourceableReference<T> {
public:
    AssetRes() : ResourceableReference<T>(ResourceType::Asset) {}
    explicit AssetRes(ResourceableAddress address) : ResourceableReference<T>(ResourceType::Asset, std::move(address)) {}

    Engine::Ref<T> Load() const { return Resourceables::Load<T>(this->Address()); }
};

}  // namespace Marlow::Plinth::ResourceableAssets
