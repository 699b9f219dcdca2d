/*
 * Holds one process-wide map from type name to asset factory, filled through the header's Register
 * for DataAsset classes; an unknown name creates null, and the map is built on first use, whatever
 * the start-up order.
 */
#include "engine/assets/TypeRegistry.h"

namespace Engine {
namespace {
std::map<std::string, std::function<std::unique_ptr<DataAsset>()>>& AssetFactories() {
    static std::map<std::string, std::function<std::unique_ptr<DataAsset>()>> factories;
    return factories;
}
}  // namespace

void TypeRegistry::RegisterAsset(const std::string& name, std::function<std::unique_ptr<DataAsset>()> make) {
    AssetFactories()[name] = std::move(make);
}

std::unique_ptr<DataAsset> TypeRegistry::CreateAsset(const std::string& name) {
    auto it = AssetFactories().find(name);
    return it == AssetFactories().end() ? nullptr : it->second();
}

}  // namespace Engine
