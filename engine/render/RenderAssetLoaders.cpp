/*
 * One loader serves both extensions: it ignores its second argument and passes the file's path to
 * Sprite::FromFile, whose result becomes the loaded object.
 */
#include "engine/render/RenderAssetLoaders.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Sprite.h"

namespace Engine {

void RegisterRenderAssetLoaders() {
    auto loader = [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Object> {
        return Sprite::FromFile(file.string());
    };
    AssetDatabase::RegisterLoader(".svg", loader);
    AssetDatabase::RegisterLoader(".png", loader);
}

}  // namespace Engine
