/*
 * Checks how a level series is read from content files and how its levels are numbered, along with
 * the smaller types around it: level data, scene references and the flow settings. The series
 * tests share a fixture that writes five levels and a series to a temporary directory and loads
 * the series through the resource system. Days are lists of levels, while a global index runs over
 * all days in order, and most of the index checks convert between the two. The other tests build
 * their objects directly and need no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Plinth/Scenes/SceneLoadException.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "Trellis/Levels/LvlCData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace Marlow::Trellis::Levels;

namespace {

class PlainLevel : public Level {};

// A series of two days (3 and 2 levels) with an empty day between them, written as content files.
class LevelSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // The process id keeps test processes apart; tests within one process reuse the path, so
        // TearDown has to empty it.
        root = std::filesystem::temp_directory_path() / ("levels-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Resources/Data/Levels");
        Engine::Resources::SetContentRoot(root);
        // Must come before the series is loaded, since the level files name this type.
        Engine::TypeRegistry::Register<PlainLevel, Level>("PlainLevel");
        for (int i = 0; i < 5; ++i)
            Write("Data/Levels/L" + std::to_string(i), R"({"type": "PlainLevel", "SpecialType": "Gold"})");
        Write("Data/Levels/Series", R"({"type": "LevelSeries", "Days": [
            {"Levels": ["Data/Levels/L0", "Data/Levels/L1", "Data/Levels/L2"]},
            {"Levels": []},
            {"Levels": ["Data/Levels/L3", "Data/Levels/L4"]}]})");
        series = Engine::Resources::Load<LevelSeries>("Data/Levels/Series");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use series
        // without checking it.
        ASSERT_TRUE(series);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        // Creates no directories: the path must lie in one that exists, such as Data/Levels from
        // SetUp.
        std::ofstream(root / "Resources" / (path + ".json")) << text;
    }

    // Declared before series and therefore destroyed after it, so the reference goes while the
    // application still exists.
    Engine::Application app;
    std::filesystem::path root;
    Engine::Ref<LevelSeries> series;
};

TEST_F(LevelSeriesTest, GlobalIndexesSkipEmptyDaysAndFallBackToDayZero) {
    struct Case {
        // Days hold 3, 0 and 2 levels. Global 3 passes the three of day 0 and the none of day 1,
        // so it is day 2, position 0. Global 5 is past the end and gives day 0, position 0; -1
        // also gives day 0 but keeps -1 as its position.
        int global, day, inDay;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 2, 0}, {4, 2, 1}, {5, 0, 0}, {-1, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(series->GetDayIndex(c.global), c.day) << c.global;
        EXPECT_EQ(series->GetLevelIndexInDay(c.global), c.inDay) << c.global;
    }
    // The levels of the days before are added to the position: 3 + 0 + 1 = 4.
    EXPECT_EQ(series->GetGlobalLevelIndex(2, 1), 4);
    // All three days are counted, 3 + 0 + 2 = 5, which is one past the last valid global index.
    EXPECT_EQ(series->GetGlobalLevelIndex(9, 0), 5) << "days beyond the last are ignored";
    EXPECT_EQ(series->GetLevel(2, 1), series->GetLevel(4));
}

TEST_F(LevelSeriesTest, NextIndexWrapsAndUnknownLevelGivesZero) {
    EXPECT_EQ(series->GetGlobalNextLevelIndex(3), 4);
    // The last index is 4; the next would be 5, the number of levels, so it returns to 0.
    EXPECT_EQ(series->GetGlobalNextLevelIndex(4), 0);
    EXPECT_EQ(series->GetGlobalNextLevelIndex(series->GetLevel(1)), 2);
    PlainLevel stranger;
    EXPECT_EQ(series->GetGlobalLevelIndex(&stranger), -1);
    // An unknown level has index -1, so the one after it is 0, the start of the series.
    EXPECT_EQ(series->GetGlobalNextLevelIndex(&stranger), 0);
}

TEST_F(LevelSeriesTest, FlattenedListIsKeptAfterDaysChange) {
    // Counted before the days are cleared, so the flattened list exists by then. Changing Days
    // afterwards does not change which levels are played.
    ASSERT_EQ(series->LevelCount(), 5);
    series->Days.clear();
    EXPECT_EQ(series->LevelCount(), 5);
}

TEST_F(LevelSeriesTest, DayFirstAndLastAndLevelIds) {
    // GetDay counts from 1, unlike GetDayIndex, which counts from 0: this is the day with levels 0
    // to 2, not the empty one.
    LevelDay& first = series->GetDay(1);
    EXPECT_TRUE(first.IsLevelFirst(series->GetLevel(0)));
    EXPECT_TRUE(first.IsLevelLast(series->GetLevel(2)));
    EXPECT_FALSE(first.IsLevelLast(series->GetLevel(1)));
    LevelDay empty;
    // An empty day has no first or last level, and null must not be taken as a match for the
    // missing one.
    EXPECT_FALSE(empty.IsLevelFirst(nullptr));
    EXPECT_FALSE(empty.IsLevelLast(nullptr));
    // The number in the id is the index passed in; the special form adds the level's SpecialType.
    EXPECT_EQ(series->GetLevel(4)->GetLevelId(4, false), "Level_4");
    EXPECT_EQ(series->GetLevel(4)->GetLevelId(4, true), "Level_4_Gold");
}

// One bad file must not stop the series: a missing or damaged level is left out, with an error naming it.
TEST_F(LevelSeriesTest, LevelsThatDoNotLoadAreLeftOutWithAnErrorNamingThem) {
    // The file exists and parses, but SpecialType holds a number where a text is expected. Nope,
    // by contrast, has no file at all.
    Write("Data/Levels/Damaged", R"({"type": "PlainLevel", "SpecialType": 12})");
    Write("Data/Levels/Broken", R"({"type": "LevelSeries", "Days": [
        {"Levels": ["Data/Levels/L0", "Data/Levels/Nope", "Data/Levels/L1"]},
        {"Levels": ["Data/Levels/Damaged"]},
        {"Levels": ["Data/Levels/L2"]}]})");
    Engine::LogCapture capture;
    Engine::Ref<LevelSeries> broken = Engine::Resources::Load<LevelSeries>("Data/Levels/Broken");
    ASSERT_TRUE(broken);
    ASSERT_EQ(broken->LevelCount(), 3);
    // Both series must hold the very same level objects. Leaving out Nope closes the gap, so L1
    // moves from the third place to global index 1.
    EXPECT_EQ(broken->GetLevel(0), series->GetLevel(0));
    EXPECT_EQ(broken->GetLevel(1), series->GetLevel(1));
    EXPECT_EQ(broken->GetLevel(2), series->GetLevel(2));
    EXPECT_EQ(broken->Days.size(), 3u) << "a day left without levels stays, as an authored empty day does";
    // The position in the message is that in the file, counted from 0 and before anything was left
    // out.
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "'Data/Levels/Nope' at /Days/0/Levels/1 could not be loaded"), 1);
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "'Data/Levels/Damaged' at /Days/1/Levels/0 could not be loaded"), 1);
}

TEST(LvlCDataTest, SpecialMeansAnyTypeEvenEmpty) {
    // What counts is whether a type is present: no value means a normal level, while an empty text
    // is still a value.
    LvlCData plain(nullptr, std::nullopt, nullptr, 0, 0, 3);
    LvlCData empty(nullptr, std::string(), nullptr, 0, 0, 3);
    EXPECT_FALSE(plain.IsSpecial());
    EXPECT_TRUE(empty.IsSpecial());
}

TEST(SceneReferenceTest, ValidationMessagesInOrder) {
    Engine::Application app;
    app.Scenes().Register("Salon", [](Engine::Scene&) {});
    Marlow::Plinth::Scenes::SceneReference ref;
    try {
        ref.LoadScene();
        // Reached only if LoadScene did not throw, so a missing exception also fails the test.
        FAIL();
    } catch (const Marlow::Plinth::Scenes::SceneLoadException& e) {
        EXPECT_STREQ(e.what(), "No scene specified.");
    }
    ref.SceneName = "Garden";
    try {
        ref.LoadScene();
        FAIL();
    } catch (const Marlow::Plinth::Scenes::SceneLoadException& e) {
        EXPECT_STREQ(e.what(), "Scene Garden is not in the build settings");
    }
    ref.SceneName = "Salon";
    EXPECT_NE(ref.LoadScene(Engine::LoadSceneMode::Additive), nullptr);
    // Salon is the only scene registered, which puts it at index 0.
    EXPECT_EQ(ref.sceneIndex, 0);
}

}  // namespace

namespace {

TEST(LevelFlowSettingsTest, OverrideHoldsUntilItIsDestroyed) {
    Engine::Application app;
    LevelFlowSettings settings;
    LevelSeries authored, replacement;
    settings.levelSeries.Reset(&authored);
    EXPECT_EQ(settings.GetLevelSeries(), &authored);
    settings.OverrideLevelSeries(&replacement);
    EXPECT_EQ(settings.GetLevelSeries(), &replacement);
    // No call removes the override. The settings notice that its target is destroyed and return to
    // the authored series.
    Engine::Object::DestroyImmediate(&replacement);
    EXPECT_EQ(settings.GetLevelSeries(), &authored);
}

}  // namespace
