/*
 * Looks the global locator up anew on each call, so a missing asset logs its error at every load
 * or instantiate, and hands the engine's unload result straight back.
 */
#include "Plinth/ResourceableAssets/Resourceables.h"

#include "engine/core/Log.h"

namespace Marlow::Plinth::ResourceableAssets::Resourceables {

const ResourceLocator* Locator() {
    if (const ResourceLocator* locator = ResourceLocator::GlobalInstance()) return locator;
    Engine::Log::Error("The ResourceLocator asset is missing from the built-in resources (Resources/ResourceLocator.json); "
                       "no resourceable asset can be found.");
    return nullptr;
}

int UnloadUnusedAssets() { return Engine::Resources::UnloadUnusedAssets(); }

}  // namespace Marlow::Plinth::ResourceableAssets::Resourceables
