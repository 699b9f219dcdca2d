// One bad level file must not stop the series: the game plays every sound level, passes over the bad
// ones with an error naming the file, and tells the player on screen when no level can be played.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/RenderService.h"
#include "tests/support/TempContent.h"

namespace {

namespace fs = std::filesystem;

// A level file of the game with the given rows of cells (top row first).
std::string LevelJson(const std::string& rows) {
    return R"({"type": "GleamLevel", "GirlAsset": "Data/Inventory/Items/Ava",
               "TilesData": {"cells": )" + rows + "}}";
}

const std::string GoodFirst = R"([["Wax", "Lipstick"], ["Wax", "Lipstick"], ["Wax", "Lipstick"]])";
const std::string GoodThird = R"([["Tweezers", "Tweezers", "Tweezers"]])";

// The shipped content with a level series of our own: everything else is linked to the shipped files.
class ContentWithLevels {
public:
    ContentWithLevels() {
        const fs::path shipped = GLEAM_CONTENT_DIR;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Resources") fs::create_directory_symlink(entry.path(), content.Root() / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "Resources")) {
            if (entry.path().filename() == "Data") continue;
            const fs::path link = content.Root() / "Resources" / entry.path().filename();
            if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), link);
            else
                fs::create_symlink(entry.path(), link);
        }
        fs::create_directories(content.Root() / "Resources/Data/Levels");
        for (const char* folder : {"Girls", "Inventory"})
            fs::create_directory_symlink(shipped / "Resources/Data" / folder, content.Root() / "Resources/Data" / folder);
    }

    // A series of one day holding these levels (paths under Data/Levels/Day01).
    void WriteSeries(const std::vector<std::string>& levels) const {
        std::string list;
        for (const auto& level : levels) list += (list.empty() ? "\"" : ", \"") + std::string("Data/Levels/Day01/") + level + "\"";
        content.WriteAsset("Data/Levels/GleamSeries", R"({"type": "LevelSeries", "Days": [{"Levels": [)" + list + "]}]}");
    }
    void WriteLevel(const std::string& name, const std::string& json) const {
        content.WriteAsset("Data/Levels/Day01/" + name, json);
    }
    const fs::path& Root() const { return content.Root(); }

private:
    TempContent content;
};

class UnplayableLevelsTest : public GameFixture {
protected:
    void SetUp() override {}  // each test writes its content, then starts the game

    void Start() {
        const char* previous = std::getenv("GLEAM_CONTENT_DIR");
        if (previous) previousContent = previous;
        setenv("GLEAM_CONTENT_DIR", content.Root().c_str(), 1);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        if (previousContent)
            setenv("GLEAM_CONTENT_DIR", previousContent->c_str(), 1);
        else
            unsetenv("GLEAM_CONTENT_DIR");
    }

    // The kinds on the board, column by column, bottom tile first.
    std::vector<std::vector<TileType>> BoardKinds() const {
        std::vector<std::vector<TileType>> kinds;
        for (const auto& column : Board().Tiles()) {
            kinds.emplace_back();
            for (const auto& tile : column) kinds.back().push_back(tile->Type);
        }
        return kinds;
    }

    // Whether the frame about to be drawn holds a text run reading exactly this.
    bool OnScreen(const std::string& text) const {
        for (const Engine::DrawCommand& c : Engine::RenderService::Of().BuildFrame().commands)
            if (c.kind == Engine::DrawCommand::Text && c.text == text) return true;
        return false;
    }

    ContentWithLevels content;
    std::optional<std::string> previousContent;
    Engine::LogCapture log;
};

struct BadLevel {
    const char* name;
    std::optional<std::string> json;  // none: the file is missing
    const char* reason;               // part of the error naming it
};

void PrintTo(const BadLevel& bad, std::ostream* os) { *os << bad.name; }

class OneBadLevelTest : public UnplayableLevelsTest, public testing::WithParamInterface<BadLevel> {};

TEST_P(OneBadLevelTest, IsPassedOverWithAnErrorNamingItsFile) {
    const BadLevel& bad = GetParam();
    content.WriteSeries({"Level01", "Level02", "Level03"});
    content.WriteLevel("Level01", LevelJson(GoodFirst));
    if (bad.json) content.WriteLevel("Level02", *bad.json);
    content.WriteLevel("Level03", LevelJson(GoodThird));
    Start();

    const std::vector<std::vector<TileType>> first{
        {TileType::Wax, TileType::Wax, TileType::Wax}, {TileType::Lipstick, TileType::Lipstick, TileType::Lipstick}};
    ASSERT_EQ(BoardKinds(), first);
    EXPECT_EQ(Label(), "LEVEL 1");
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));

    const std::vector<std::vector<TileType>> third{{TileType::Tweezers}, {TileType::Tweezers}, {TileType::Tweezers}};
    EXPECT_EQ(BoardKinds(), third) << "the bad level is passed over";
    EXPECT_EQ(Label(), "LEVEL 2") << "the player's numbers run on without a gap";
    EXPECT_GE(log.CountContaining(Engine::LogLevel::Error, "Data/Levels/Day01/Level02"), 1);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, bad.reason), 1) << "named once, not at every set-up";
    EXPECT_FALSE(OnScreen("NO LEVEL TO PLAY"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OneBadLevelTest,
    testing::Values(
        BadLevel{"DamagedCell", LevelJson(R"([["Wax", "Lipstik", "Wax"]])"), "could not be loaded"},
        BadLevel{"MissingFile", std::nullopt, "could not be loaded"},
        BadLevel{"NotJson", std::string("{\"type\": \"GleamLevel\", \"TilesData\": "), "could not be loaded"},
        BadLevel{"EmptyGrid", LevelJson(R"([["Empty", "Empty"], ["Empty", "Empty"]])"), "its board has no tiles"},
        BadLevel{"NoCells", LevelJson("[]"), "its board has no tiles"},
        BadLevel{"KindNotInWholeTrays", LevelJson(R"([["Wax", "Wax"], ["Wax", "Wax"]])"),
                 "has 4 Wax tiles, and the tray takes them 3 at a time"},
        BadLevel{"NoOrderClearsIt",
                 LevelJson(R"([["Wax"], ["Lipstick"], ["Wax"], ["Lipstick"], ["Wax"], ["Lipstick"]])"),
                 "no order of taps clears its board"}),
    [](const testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

// With nothing to play, the player is told so on screen instead of being left with an empty board.
struct NoLevelCase {
    const char* name;
    bool writeSeries;
    std::string seriesJson;  // written as is when not empty
};

void PrintTo(const NoLevelCase& c, std::ostream* os) { *os << c.name; }

class NoPlayableLevelTest : public UnplayableLevelsTest, public testing::WithParamInterface<NoLevelCase> {};

TEST_P(NoPlayableLevelTest, TheScreenSaysSo) {
    const NoLevelCase& c = GetParam();
    content.WriteLevel("Level01", LevelJson(R"([["Wax", "Wax"]])"));
    content.WriteLevel("Level02", LevelJson(R"([["Empty"]])"));
    if (c.writeSeries) content.WriteSeries({"Level01", "Level02", "Level03"});
    if (!c.seriesJson.empty())
        std::ofstream(content.Root() / "Resources/Data/Levels/GleamSeries.json") << c.seriesJson;
    Start();
    app->RunFrames(30);

    EXPECT_TRUE(OnScreen("NO LEVEL TO PLAY"));
    EXPECT_TRUE(OnScreen("missing or damaged."));
    EXPECT_FALSE(OnScreen("LEVEL 1"));
    EXPECT_EQ(Label(), "");
    for (const auto& column : Board().Tiles()) EXPECT_TRUE(column.empty());
    EXPECT_GE(log.CountContaining(Engine::LogLevel::Error, "GleamSeries"), c.writeSeries ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NoPlayableLevelTest,
    testing::Values(NoLevelCase{"EveryLevelIsBad", true, ""},
                    NoLevelCase{"TheSeriesFileIsDamaged", false, R"({"type": "LevelSeries", "Days": [{"Levels": 3}]})"},
                    NoLevelCase{"TheSeriesFileIsMissing", false, ""}),
    [](const testing::TestParamInfo<NoLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
