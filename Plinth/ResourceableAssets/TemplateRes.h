#pragma once
// TemplateRes<T>: names an entity template by address; Instantiate makes an instance and returns its
// root's T (null, with the error logged, when anything is missing).
#include "engine/core/Transform.h"
#include "Plinth/ResourceableAssets/ResourceableReference.h"
#include "Plinth/ResourceableAssets/Resourceables.h"

namespace Marlow::Plinth::ResourceableAssets {

template <typename T>
class TemplateRes : public ResourceableReference<T> {
public:
    TemplateRes() : ResourceableReference<T>(ResourceType::Template) {}
    explicit TemplateRes(ResourceableAddress address)
        : ResourceableReference<T>(ResourceType::Template, std::move(address)) {}

    T* Instantiate(Engine::Transform* parent = nullptr, bool worldPositionStays = true) const {
        return Resourceables::Instantiate<T>(this->Address(), parent, worldPositionStays);
    }
};

}  // namespace Marlow::Plinth::ResourceableAssets
