#pragma once
// Resources: loads assets by path through the running application's AssetDatabase.
//
//   Engine::Ref<LevelFlowSettings> s = Engine::Resources::Load<LevelFlowSettings>("LevelFlowSettings");
//   Engine::Ref<Engine::Template> t = Engine::Resources::Load<Engine::Template>("Prefabs/Tile");
//
// Load returns the same instance for the same path while it stays loaded, so references compare by
// identity. A missing, malformed or wrongly typed asset gives null and a logged error naming the file.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"

namespace Engine {

class Resources {
public:
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    template <typename T>
    static Ref<T> Load(const std::string& path) {
        Object* asset = Database().Load(path, AssetTypeOf<T>());
        return Ref<T>(asset ? dynamic_cast<T*>(asset) : nullptr);
    }

    // See AssetDatabase::UnloadUnusedAssets.
    static int UnloadUnusedAssets();
    static bool IsLoaded(const std::string& path);
    static std::size_t LoadedCount();

    // Loads files with this extension (".svg", ".wav"; case-insensitive) through the loader.
    static void RegisterLoader(const std::string& extension, AssetLoader loader);

private:
    static AssetDatabase& Database() { return Application::Current().GetService<AssetDatabase>(); }
};

}  // namespace Engine
