/*
 * Builds a small content folder in the temp directory, breaks it one way at a time and compares
 * the fault lines the checker gives for it. The fixture writes the shared assets and keeps the
 * level as JSON in memory; a test puts that level on disk, patched or as it is, before it makes
 * the checker, which is given only the folder. Later tests cover the measurements, folders
 * standing where files belong, and the check of a single level file. Expected lines are built from
 * the same root path, so the two sides must spell paths alike.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/levelcheck/ContentChecker.h"

namespace {

// Brace lists of two strings are ambiguous in nlohmann: a list of pairs whose first item is a
// string becomes an object. Text parsed here keeps rows such as ["Wax", "Lipstick"] as arrays.
nlohmann::json J(const char* text) { return nlohmann::json::parse(text); }

// One picture serves as every tile sprite and face texture, as the tests only need a file that
// loads.
const char* const Svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)";

// A tiny content folder that is sound: one day with one level of three Wax and three Lipstick for Ava,
// every settings asset, the girl's item, locator entry and GirlAsset, the tile pictures and face textures.
// Each test breaks one thing and reads the fault lines.
class ContentCheckerTest : public ::testing::Test {
protected:
    // Writes everything but Data/Levels/L1, which the series already lists; a test that runs the
    // checker has to write that file itself. The folder test also calls this by hand, so it must
    // work over a folder that is already filled and broken.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // The process id keeps test processes running side by side out of each other's folders.
        // Tests within one process share the path, which is why whatever is there is removed
        // before anything is written.
        root = std::filesystem::temp_directory_path() / ("levelcheck-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // Each name is both the file name and the type, and no other field is written. These
        // assets are sound with nothing but a type, so a later fault about one of them comes from
        // what the test did to it.
        for (const char* name : {"AssetsBlackboardSettings", "HapticSettings", "SoundsSettings", "FlashEffectSettings",
                                 "AnimatedCounterSettings", "InventorySettings", "ButtonSettings", "PopupSettings",
                                 "AutoDisposeMessageSettings", "SFXSettings", "MusicSettings", "HapticsSettings",
                                 "MultitouchSettings"})
            WriteAsset(name, {{"type", name}});
        WriteAsset("TilesSettings", {{"type", "TilesSettings"},
                                     {"tileTemplates", {{"Wax", "Tiles/Wax"}, {"Lipstick", "Tiles/Lipstick"}}},
                                     {"tileSprites", {{"Wax", "art/Wax.svg"}, {"Lipstick", "art/Lipstick.svg"}}}});
        WriteAsset("LevelFlowSettings", {{"type", "LevelFlowSettings"}, {"levelSeries", "Data/Levels/Series"}});
        WriteAsset("Data/Levels/Series", J(R"({"type": "LevelSeries", "Days": [{"Levels": ["Data/Levels/L1"]}]})"));
        WriteAsset("Data/Inventory/Items/Ava", {{"type", "DisplayableInventoryItem"}, {"UniqueId", "Girl_Ava"}});
        // An item that loads but has no entry in the ResourceLocator below, for the case that
        // tells an unknown address from a missing item. By itself it causes no fault, since the
        // sound level does not refer to it.
        WriteAsset("Data/Inventory/Items/Stranger", {{"type", "DisplayableInventoryItem"}, {"UniqueId", "Girl_Stranger"}});
        WriteAsset("Data/Girls/Ava",
                   {{"type", "GirlAsset"}, {"Address", "Data/Inventory/Items/Ava"}, {"GirlController", "Girls/Ava"}});
        // Leads from the address a level names to the GirlAsset written above. The level's
        // GirlAsset field holds the item's address, not the location.
        WriteAsset("ResourceLocator", J(R"({"type": "ResourceLocator", "locationsForAssets": [
            {"address": "Data/Inventory/Items/Ava", "location": "Data/Girls/Ava", "type": "Asset"}]})"));
        for (const char* picture : {"art/Wax.svg", "art/Lipstick.svg", "art/Moustache.svg", "art/Lips.svg"})
            WriteFile(picture, Svg);
        // Cells are listed row by row: three rows of two columns, so column 0 holds three Wax and
        // column 1 three Lipstick, one full tray of each. Each kind also has its texture,
        // Moustache for Wax and Lipstick for Lipstick, and each hint names a kind on the board; a
        // patch that changes the board may have to change these too.
        level = {{"type", "GleamLevel"},
                 {"GirlAsset", "Data/Inventory/Items/Ava"},
                 {"GirlTextures", {{"Moustache", "art/Moustache.svg"}, {"Lipstick", "art/Lips.svg"}}},
                 {"TilesData", J(R"({"cells": [["Wax", "Lipstick"], ["Wax", "Lipstick"], ["Wax", "Lipstick"]]})")},
                 {"Hints", {"Wax", "Lipstick"}}};
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Creates the parent folders first, because an ofstream does not make them and would fail
    // without a word. An existing file is replaced whole, which lets a test write its own version
    // over the one from SetUp.
    void WriteFile(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Takes an asset path as the content refers to it, without the Resources folder or the .json
    // ending.
    void WriteAsset(const std::string& path, const nlohmann::json& json) { WriteFile("Resources/" + path + ".json", json.dump()); }
    // The file name as it stands at the front of a fault line, with forward slashes on every
    // platform.
    std::string File(const std::string& assetPath) const {
        return (root / "Resources" / (assetPath + ".json")).generic_string();
    }
    std::string LevelLine(const std::string& rest) const { return File("Data/Levels/L1") + ": " + rest; }

    // Writes the level with the patch merged in and returns every fault line of a check.
    std::vector<std::string> CheckWith(const nlohmann::json& patch) {
        // Patches a copy, so the member stays sound and the next case in a table starts from the
        // same level.
        nlohmann::json patched = level;
        // A merge patch joins objects key by key, replaces arrays whole and removes a key whose
        // value is null. So {"GirlTextures": {"Moustache": null}} takes away the moustache and
        // keeps the Lipstick texture, while a patch of "cells" has to give every row.
        patched.merge_patch(patch);
        WriteAsset("Data/Levels/L1", patched);
        Engine::Application app;
        ContentChecker checker(root);
        std::vector<std::string> lines;
        for (const ContentFault& fault : checker.Check()) lines.push_back(fault.Line());
        return lines;
    }

    // The content folder, holding Resources and art; the checker gets this path, and it is deleted
    // after each test.
    std::filesystem::path root;
    // The sound level, not on disk until a test writes it.
    nlohmann::json level;
};

// An empty patch changes nothing. The table below compares whole lists of lines, so a fault in the
// base content would turn up in every case there; this test shows it on its own.
TEST_F(ContentCheckerTest, SoundContentHasNoFault) {
    EXPECT_EQ(CheckWith(nlohmann::json::object()), std::vector<std::string>{});
}

// The comparison covers the count and order of the lines, so a patch must cause the listed faults
// and no others. That is why the board with no tile also empties Hints: the old hints would name
// kinds no longer on the board.
TEST_F(ContentCheckerTest, BrokenLevelsGiveOneLinePerFault) {
    // A cell is named column first, then row. In the first case Wax fills column 0 in rows 0 to 3,
    // four tiles for a tray of 3, and the line points at the last of them, (0, 3). In the board no
    // order clears, column 0 is Wax, Lipstick, Lipstick and column 1 is Lipstick, Wax, Wax, so
    // neither kind can bring three together before the other is in the way.
    struct Case {
        const char* name;
        nlohmann::json patch;
        std::vector<std::string> lines;  // after the level file's name and ": "
    } cases[] = {
        {"a kind not a multiple of the tray's capacity",
         J(R"({"TilesData": {"cells": [["Wax", "Lipstick"], ["Wax", "Lipstick"], ["Wax", "Lipstick"], ["Wax", "Empty"]]}})"),
         {"cell (0, 3): the layout holds 4 Wax tiles (this is the last), not a multiple of the tray's 3 slots"}},
        {"a board with no tile", J(R"({"TilesData": {"cells": [["Empty", "Empty"]]}, "Hints": []})"),
         {"TilesData: the layout holds no tile, so the level can never be won"}},
        {"a board no order clears",
         J(R"({"TilesData": {"cells": [["Wax", "Lipstick"], ["Lipstick", "Wax"], ["Lipstick", "Wax"]]}})"),
         {"TilesData: no order of taps clears the board"}},
        {"a board that can be left unclearable",
         J(R"({"TilesData": {"cells": [["Wax", "Empty", "Empty"], ["Lipstick", "Wax", "Empty"], ["Lipstick", "Wax", "Empty"],
                                       ["Wax", "Wax", "Empty"], ["Wax", "Empty", "Lipstick"]]}})"),
         {"TilesData: matching Wax leaves a board that can no longer be cleared (1 such boards)"}},
        {"a hint naming Empty", J(R"({"Hints": ["Empty"]})"), {"Hints[0]: Empty is not a tile kind to collect"}},
        {"a hint naming a kind not on the board", J(R"({"Hints": ["Wax", "Tiara"]})"),
         {"Hints[1]: Tiara is not on this level's board"}},
        {"no girl", {{"GirlAsset", nullptr}}, {"GirlAsset: the level names no girl"}},
        {"a missing girl item", {{"GirlAsset", "Data/Inventory/Items/Nobody"}},
         {"GirlAsset: \"Data/Inventory/Items/Nobody\" does not load as a DisplayableInventoryItem"}},
        {"a girl the locator does not know", {{"GirlAsset", "Data/Inventory/Items/Stranger"}},
         {"GirlAsset: \"Data/Inventory/Items/Stranger\" is not an address in the ResourceLocator"}},
        {"a missing texture", {{"GirlTextures", {{"Lipstick", "art/Lipstick_Blue.svg"}}}},
         {"GirlTextures.Lipstick: \"art/Lipstick_Blue.svg\" does not load as a texture",
          "GirlTextures: Lipstick tiles are on the board, but the level gives no Lipstick texture for their makeover"}},
        {"a texture under no slot's name", {{"GirlTextures", {{"Lipstik", "art/Lips.svg"}}}},
         {"GirlTextures.Lipstik: there is no face slot \"Lipstik\""}},
        {"Wax on the board and no moustache", {{"GirlTextures", {{"Moustache", nullptr}}}},
         {"GirlTextures: Wax tiles are on the board, but the level gives no Moustache texture for their makeover"}},
        {"a reward that does not load", {{"LevelReward", "Data/Inventory/Items/Nobody"}},
         {"LevelReward: \"Data/Inventory/Items/Nobody\" does not load as an inventory item"}},
        // Six rows (a seventh for the tapped tile's jump and the tray below) leave a 360 x 640 phone's
        // tiles under 44 points; seven columns the same across.
        {"a board too tall to tap on a small phone",
         J(R"({"TilesData": {"cells": [["Wax"], ["Wax"], ["Wax"], ["Lipstick"], ["Lipstick"], ["Lipstick"]]}})"),
         {"TilesData: at 360x640 a tile's tap area is 39.7 x 39.7 points, under 44 (1 columns, 6 rows)"}},
        {"a board too wide to tap on a small phone",
         J(R"({"TilesData": {"cells": [["Wax", "Wax", "Wax", "Lipstick", "Lipstick", "Lipstick", "Empty"]]}})"),
         {"TilesData: at 360x640 a tile's tap area is 42.9 x 42.9 points, under 44 (7 columns, 1 rows)"}},
    };
    // SetUp is not run between cases. They stay apart because a patch touches only the level file,
    // and CheckWith writes that file anew from the sound level each time.
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back(LevelLine(line));
        EXPECT_EQ(CheckWith(c.patch), expected) << c.name;
    }
}

// The reason comes from the engine, so only its useful parts are tested: the line starts with the
// level's file, gives the JSON pointer of the bad value and quotes it. Exactly one line is
// expected, so a level that fails to load brings no further faults about its board or girl.
TEST_F(ContentCheckerTest, ALevelThatDoesNotLoadIsReportedWithTheEnginesReason) {
    const std::vector<std::string> lines = CheckWith(J(R"({"Hints": ["Glitter"]})"));
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(lines[0].rfind(LevelLine(""), 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("/Hints/0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Glitter"), std::string::npos) << lines[0];
}

// Three assets are broken at once, and the expected order is part of the test: settings assets,
// then the series, then the tile settings. Days and levels are numbered from zero in these lines.
// L1 is listed twice, yet its missing Lipstick sprite is reported once.
TEST_F(ContentCheckerTest, SeriesTileSettingsAndSettingsAssetsAreChecked) {
    std::filesystem::remove(root / "Resources/PopupSettings.json");
    WriteAsset("TilesSettings", {{"type", "TilesSettings"},
                                 {"tileTemplates", {{"Wax", "Tiles/Wax"}, {"Lipstick", "Tiles/Lipstick"}}},
                                 {"tileSprites", {{"Wax", "art/Wax.svg"}}}});
    WriteAsset("Data/Levels/Series", J(R"({"type": "LevelSeries",
                                          "Days": [{"Levels": ["Data/Levels/L1", "Data/Levels/L1"]}, {"Levels": []}]})"));
    EXPECT_EQ(CheckWith(nlohmann::json::object()),
              (std::vector<std::string>{
                  File("PopupSettings") + ": missing: the game reads its PopupSettings from it",
                  File("Data/Levels/Series") + ": Days[0].Levels[1]: \"Data/Levels/L1\" is listed twice",
                  File("Data/Levels/Series") + ": Days[1]: the day has no levels",
                  File("TilesSettings") + ": tileSprites: Lipstick has no sprite that loads (Data/Levels/L1 uses it)",
              }));
}

// Covers misspelt keys in a settings asset and in a level, and a reference followed through two
// assets: SoundsSettings names SFX/Merge, which names a clip that is not there. The fault belongs
// to SFX/Merge, the asset holding the broken reference, not to SoundsSettings.
TEST_F(ContentCheckerTest, KeysNothingReadsAndReferencesToAssetsThatDoNotLoadAreFaults) {
    WriteAsset("TilesSettings", {{"type", "TilesSettings"},
                                 {"tileTemplates", {{"Wax", "Tiles/Wax"}, {"Lipstick", "Tiles/Lipstick"}}},
                                 {"tileSprites", {{"Wax", "art/Wax.svg"}, {"Lipstick", "art/Lipstick.svg"}}},
                                 {"hintFadeInAlpah", 0.45}});
    WriteAsset("SoundsSettings", {{"type", "SoundsSettings"}, {"merge", "SFX/Merge"}, {"error", "SFX/Error"}});
    WriteAsset("SFX/Merge", {{"type", "SFXClip"}, {"Clip", "audio/Merge.wav"}});  // the clip was deleted
    WriteAsset("SFX/Error", {{"type", "SFXClip"}, {"Clip", "audio/Error.wav"}});
    std::filesystem::create_directories(root / "audio");
    // A real sound from the shipped content makes SFX/Error sound, so the test also shows that a
    // clip that loads gives no line.
    std::filesystem::copy_file(std::filesystem::path(GLEAM_CONTENT_DIR) / "audio/Error.wav", root / "audio/Error.wav");
    // Hintz is added beside the valid Hints, so the level still loads and only the extra key is
    // reported.
    std::vector<std::string> lines = CheckWith(J(R"({"Hintz": ["Wax"]})"));
    // Both lists are sorted, so this test, unlike the ones above, does not depend on the order in
    // which the assets are visited.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected{
        LevelLine("Hintz: nothing reads this key (is it misspelt?); the game ignores it"),
        File("SFX/Merge") + ": Clip: \"audio/Merge.wav\" names no asset that loads",
        File("TilesSettings") + ": hintFadeInAlpah: nothing reads this key (is it misspelt?); the game ignores it",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// The six tiles make two columns of three, small enough to work out each measure by hand. Level
// and day numbers count from one here, unlike the indexes in fault lines.
TEST_F(ContentCheckerTest, StatsMeasureEachLevel) {
    WriteAsset("Data/Levels/L1", level);
    Engine::Application app;
    ContentChecker checker(root);
    std::vector<ContentFault> faults;
    const std::vector<LevelStats> stats = checker.Stats(&faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].number, 1);
    EXPECT_EQ(stats[0].day, 1);
    EXPECT_EQ(stats[0].tiles, 6);
    EXPECT_EQ(stats[0].columns, 2);
    EXPECT_EQ(stats[0].deepestColumn, 3);
    EXPECT_EQ(stats[0].kinds, (std::vector<TileType>{TileType::Wax, TileType::Lipstick}));
    // As many taps as tiles means that the board can be cleared without a wasted tap.
    EXPECT_EQ(stats[0].search.fewestTaps, 6);
    EXPECT_EQ(stats[0].search.deadEnds, 0u);
    EXPECT_EQ(stats[0].rows, 3);
    EXPECT_EQ(stats[0].openColumns, 2);
    // Each column holds one kind: either can start, and each kind's last tile lies under two.
    EXPECT_EQ(stats[0].search.safeFirstTaps, (std::vector<int>{0, 1}));
    ASSERT_EQ(stats[0].buried.size(), 2u);
    EXPECT_EQ(stats[0].buried[0].depth, 2);
    EXPECT_EQ(stats[0].buried[1].depth, 2);
    // 2 sets of three + 2 kinds + half of 2 columns + 1.5 times the mean depth of 2, and nothing
    // for risky first taps since both open columns are safe: 2 + 2 + 1 + 3 + 0 = 8.
    EXPECT_DOUBLE_EQ(stats[0].score, 2 + 2 + 0.5 * 2 + 1.5 * 2 + 0.0);
    // The same 44 points that the lines about too tall and too wide boards measure against.
    EXPECT_GE(stats[0].tapPoints, 44.0f);
}

// A folder where a file belongs used to end the checker with an uncaught stream exception.
TEST_F(ContentCheckerTest, AFolderInPlaceOfAFileIsAFaultNamingIt) {
    struct Case {
        const char* assetPath;
        std::string line;
    } cases[] = {
        {"Data/Levels/L1", File("Data/Levels/L1") + ": is a folder, not a file"},
        {"Data/Levels/Series", File("Data/Levels/Series") + ": is a folder, not a file"},
        {"LevelFlowSettings", File("LevelFlowSettings") + ": is a folder, not a file"},
        {"PopupSettings",
         File("PopupSettings") + ": is a folder, not a file: the game reads its PopupSettings from it"},
    };
    for (const Case& c : cases) {
        // The case before left a folder where a file belongs, so the content is wiped and written
        // again. For the first case this repeats what the fixture has just done.
        SetUp();
        WriteAsset("Data/Levels/L1", level);
        const std::filesystem::path file = root / "Resources" / (std::string(c.assetPath) + ".json");
        // The file has to go first, because create_directories cannot make a folder where a
        // regular file stands.
        std::filesystem::remove(file);
        std::filesystem::create_directories(file);
        Engine::Application app;
        ContentChecker checker(root);
        std::vector<std::string> lines;
        for (const ContentFault& fault : checker.Check()) lines.push_back(fault.Line());
        // Looks for the one line instead of comparing the whole list, as an asset that cannot be
        // read may lead to other faults as well.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.assetPath;
        std::vector<ContentFault> statsFaults;
        checker.Stats(&statsFaults);  // reads the same files, and must not throw either
    }
}

// L2 is not in the series, so it is reached only by its file path. Its board swaps Lipstick for
// Tiara, a kind that TilesSettings has neither a template nor a sprite for, and those two gaps are
// the only faults expected.
TEST_F(ContentCheckerTest, OneLevelFileIsCheckedAgainstItsContentFolder) {
    WriteAsset("Data/Levels/L1", level);
    nlohmann::json unlisted = level;
    // The hints are replaced along with the board, as the sound level's Lipstick hint would name a
    // kind that L2 does not have.
    unlisted["Hints"] = {"Tiara"};
    unlisted["TilesData"] = J(R"({"cells": [["Wax", "Tiara"], ["Wax", "Tiara"], ["Wax", "Tiara"]]})");
    WriteAsset("Data/Levels/Extra/L2", unlisted);
    std::filesystem::create_directories(root / "Resources/Data/Levels/Folder.json");

    Engine::Application app;
    std::filesystem::path found;
    // The search starts from a file several folders deep and must come out at the folder that
    // contains Resources. Both paths are made absolute and normal before comparing, so a different
    // spelling of the same folder passes.
    ASSERT_TRUE(ContentChecker::FindContentRoot(root / "Resources/Data/Levels/Extra/L2.json", found));
    EXPECT_EQ(std::filesystem::absolute(found).lexically_normal(), std::filesystem::absolute(root).lexically_normal());
    EXPECT_FALSE(ContentChecker::FindContentRoot("/no-content/level.json", found));

    ContentChecker checker(root);
    LevelStats stats;
    EXPECT_TRUE(checker.CheckLevelFile(root / "Resources/Data/Levels/L1.json", &stats).empty());
    // The path is given in the form the series uses, without Resources and .json, although the
    // check was asked for by file name.
    EXPECT_EQ(stats.path, "Data/Levels/L1");
    EXPECT_EQ(stats.tiles, 6);

    std::vector<std::string> lines;
    for (const ContentFault& fault : checker.CheckLevelFile(root / "Resources/Data/Levels/Extra/L2.json"))
        lines.push_back(fault.Line());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         File("TilesSettings") + ": tileTemplates: Tiara has no tile template that loads "
                                                 "(Data/Levels/Extra/L2 uses it)",
                         File("TilesSettings") +
                             ": tileSprites: Tiara has no sprite that loads (Data/Levels/Extra/L2 uses it)",
                     }));

    const std::vector<ContentFault> folder = checker.CheckLevelFile(root / "Resources/Data/Levels/Folder.json");
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(folder[0].Line(), File("Data/Levels/Folder") + ": is a folder, not a file");
    // A path outside the content folder gives a fault, not an exception. Only part of the message
    // is compared.
    const std::vector<ContentFault> outside = checker.CheckLevelFile("/elsewhere/L9.json");
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_NE(outside[0].problem.find("is not a level file (.json) under"), std::string::npos) << outside[0].Line();
}

}  // namespace
