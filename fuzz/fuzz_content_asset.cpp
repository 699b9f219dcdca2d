// Content files: any JSON data asset (a level, the level series, a settings asset, an item, a girl ...)
// read through the asset database as the game reads it, from a content folder where the input replaces
// one file and every other file is the shipped one. A level that loads is then judged as the game judges
// a level before playing it.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "Game/GleamGame.h"
#include "Game/Levels/GleamLevel.h"
#include "Game/Levels/LayoutPlayability.h"
#include "Trellis/Levels/LevelSeries.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"

namespace {

namespace fs = std::filesystem;

// The clearing search is exact, so boards beyond a size are left to the size checks.
constexpr int MaxTilesSearched = 60;

const fs::path& ContentRoot() {
    static const fs::path root = [] {
        const fs::path shipped = GLEAM_CONTENT_DIR;
        const fs::path made = Fuzz::ScratchFolder() / "content";
        fs::create_directories(made / "Resources");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Resources") fs::create_directory_symlink(entry.path(), made / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "Resources")) {
            const fs::path link = made / "Resources" / entry.path().filename();
            if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), link);
            else
                fs::create_symlink(entry.path(), link);
        }
        return made;
    }();
    return root;
}

int Tiles(const TilesData& layout) {
    int tiles = 0;
    const glm::ivec2 size = layout.GridSize();
    for (int y = 0; y < size.y; ++y)
        for (TileType cell : layout.GetCellRow(y)) tiles += cell != TileType::Empty;
    return tiles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Application& app = Fuzz::App();
        RegisterGleam(app);
        Engine::Resources::SetContentRoot(ContentRoot());
        return true;
    }();
    (void)ready;
    Fuzz::WriteFile(ContentRoot() / "Resources/Fuzz/Input.json", data, size);
    {
        Engine::Ref<Engine::DataAsset> asset = Engine::Resources::Load<Engine::DataAsset>("Fuzz/Input");
        if (auto* level = dynamic_cast<GleamLevel*>(asset.Get())) {
            if (Tiles(level->TilesData) <= MaxTilesSearched) LayoutPlayability::WhyNot(level->TilesData, 3);
        } else if (auto* series = dynamic_cast<Marlow::Trellis::Levels::LevelSeries*>(asset.Get())) {
            const int count = series->LevelCount();
            for (int i = 0; i < count; ++i) {
                series->GetLevel(i);
                series->GetDay(i);
                series->GetGlobalNextLevelIndex(i);
            }
        }
    }
    Engine::Resources::UnloadUnusedAssets();
    return 0;
}
