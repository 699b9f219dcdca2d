#pragma once
// Resourceables: loads and instantiates resourceable assets by address through the global
// ResourceLocator, and releases assets nothing uses.
//
//   Engine::Ref<GirlAsset> girl = Resourceables::Load<GirlAsset>(level->GirlAddress);
//   GirlController* g = Resourceables::Instantiate<GirlController>(girl->Address, holder);
//
// Every failure is a logged error and a null result, a missing ResourceLocator asset included.
#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "Plinth/ResourceableAssets/ResourceLocator.h"
#include "Plinth/ResourceableAssets/ResourceableAddress.h"

namespace Marlow::Plinth::ResourceableAssets::Resourceables {

// The global locator, or null with the reason logged.
const ResourceLocator* Locator();

template <typename T>
Engine::Ref<T> Load(const ResourceableAddress& address) {
    const ResourceLocator* locator = Locator();
    return locator ? locator->Load<T>(address) : Engine::Ref<T>();
}

template <typename T>
T* Instantiate(const ResourceableAddress& address, Engine::Transform* parent = nullptr, bool worldPositionStays = true) {
    const ResourceLocator* locator = Locator();
    return locator ? locator->Instantiate<T>(address, parent, worldPositionStays) : nullptr;
}

// Frees every loaded asset nothing references; the level controller calls it after each level set-up.
int UnloadUnusedAssets();

}  // namespace Marlow::Plinth::ResourceableAssets::Resourceables
