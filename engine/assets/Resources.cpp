/*
 * Forwards the static calls to the AssetDatabase service of the current application, which holds
 * the content root and the loaded assets.
 */
#include "engine/assets/Resources.h"

namespace Engine {

void Resources::SetContentRoot(const std::filesystem::path& root) { Database().SetContentRoot(root); }
std::filesystem::path Resources::ContentRoot() { return Database().ContentRoot(); }
int Resources::UnloadUnusedAssets() { return Database().UnloadUnusedAssets(); }
bool Resources::IsLoaded(const std::string& path) { return Database().IsLoaded(path); }
std::size_t Resources::LoadedCount() { return Database().LoadedCount(); }
// Goes to a static function of AssetDatabase, so this call does not look up the current
// application.
void Resources::RegisterLoader(const std::string& extension, AssetLoader loader) {
    AssetDatabase::RegisterLoader(extension, std::move(loader));
}

}  // namespace Engine
