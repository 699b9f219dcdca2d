// The shape of the shipped series, measured as `levelcheck --stats` measures it: enough levels and days,
// a saw-tooth curve of difficulty, every tool brought in by a level that teaches it and met again later,
// and the girls' rewards spread over the series.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Game/Levels/GleamLevel.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/levelcheck/ContentChecker.h"

namespace {

// Measures the real content folder, so a change to a shipped level or to the score can fail these
// tests. The tests rely on the levels coming in the order of the series, with each day's levels
// together.
class ShippedSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        checker = std::make_unique<ContentChecker>(GLEAM_CONTENT_DIR);
        std::vector<ContentFault> faults;
        levels = checker->Stats(&faults);
        // ADD_FAILURE marks the test as failed but lets it go on, so all faults are listed and the
        // test body still runs.
        for (const ContentFault& fault : faults) ADD_FAILURE() << fault.Line();
    }

    // Gives -1 for a kind that is not on the board, which keeps it apart from 0, a kind with no
    // tile buried.
    int DepthOf(const LevelStats& level, TileType kind) const {
        for (const KindDepth& d : level.buried)
            if (d.kind == kind) return d.depth;
        return -1;
    }

    // Declared before the checker, so it is built first and destroyed last.
    Engine::Application app;
    std::unique_ptr<ContentChecker> checker;
    std::vector<LevelStats> levels;
};

TEST_F(ShippedSeriesTest, EachDayRisesFromABreatherToItsHardestLevel) {
    ASSERT_GE(levels.size(), 60u);
    ASSERT_GE(levels.back().day, 15);
    std::map<int, std::vector<double>> days;
    // Levels are added in series order, so the front of each list is the day's first level and the
    // back its last.
    for (const LevelStats& level : levels) days[level.day].push_back(level.score);
    for (const auto& [day, scores] : days) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_GE(scores.size(), 3u);
        // minmax_element returns the first of equal lowest scores and the last of equal highest
        // ones. The two position checks would therefore let a tie pass, and the counts below rule
        // it out.
        const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
        EXPECT_EQ(low, scores.begin()) << "the day starts with its easiest level";
        EXPECT_EQ(high, scores.end() - 1) << "the day ends with its hardest level";
        EXPECT_EQ(std::count(scores.begin(), scores.end(), *low), 1);
        EXPECT_EQ(std::count(scores.begin(), scores.end(), *high), 1);
    }
    // Two equal scores in a row are allowed, three are not. With i = 2 the message names levels 1
    // to 3, as levels are numbered from one.
    for (std::size_t i = 2; i < levels.size(); ++i)
        EXPECT_FALSE(levels[i].score == levels[i - 1].score && levels[i - 1].score == levels[i - 2].score)
            << "levels " << i - 1 << " to " << i + 1 << " score " << levels[i].score;
    // The hardest level of the last day is harder than that of the first.
    EXPECT_GT(days.rbegin()->second.back(), days.begin()->second.back() + 10.0);
}

TEST_F(ShippedSeriesTest, EveryToolIsTaughtThenMixedIn) {
    std::map<TileType, std::size_t> introduced;
    // emplace does nothing when the key is already there, so each kind keeps the index of the
    // first level that has it.
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (TileType kind : levels[i].kinds) introduced.emplace(kind, i);
    ASSERT_EQ(introduced.size(), AllTileKinds.size()) << "every tool is in the series";
    for (const auto& [kind, first] : introduced) {
        const LevelStats& level = levels[first];
        SCOPED_TRACE(TileTypeName(kind) + " in level " + std::to_string(level.number));
        EXPECT_LE(level.kinds.size(), 3u) << "a level that teaches has few kinds";
        if (level.number == 1) continue;  // the first level teaches its two by the tap hint
        EXPECT_EQ(DepthOf(level, kind), 0) << "the new tool's tiles lie on top";
        auto* gleam =
            dynamic_cast<GleamLevel*>(Engine::Resources::Load<Marlow::Trellis::Levels::Level>(level.path).Get());
        ASSERT_NE(gleam, nullptr);
        ASSERT_FALSE(gleam->Hints.empty());
        EXPECT_EQ(gleam->Hints.front(), kind) << "the first hint names it";
        // Met again on later days.
        int laterDays = 0;
        // Counts the levels that use the kind on any day after the one that teaches it; further
        // levels on the same day do not count.
        for (std::size_t i = first + 1; i < levels.size(); ++i)
            if (levels[i].day > level.day && std::count(levels[i].kinds.begin(), levels[i].kinds.end(), kind))
                ++laterDays;
        EXPECT_GE(laterDays, 5);
    }
    EXPECT_EQ(levels.back().kinds.size(), AllTileKinds.size()) << "the last level mixes every tool";
}

TEST_F(ShippedSeriesTest, TheGirlsRewardsAreSpreadOverTheSeries) {
    std::vector<int> rewardLevels;
    for (const LevelStats& level : levels) {
        auto* gleam =
            dynamic_cast<GleamLevel*>(Engine::Resources::Load<Marlow::Trellis::Levels::Level>(level.path).Get());
        ASSERT_NE(gleam, nullptr);
        if (gleam->LevelReward()) rewardLevels.push_back(level.number);
    }
    // Has to stop the test on failure, since front() and back() may not be called on an empty
    // list. The bounds below use whole-number division: with 60 levels the first reward comes by
    // level 7, the last at level 45 or after, and neighbours lie at least 15 apart.
    ASSERT_EQ(rewardLevels.size(), 3u);
    const int count = static_cast<int>(levels.size());
    EXPECT_LE(rewardLevels.front(), count / 8) << "the first girl comes early";
    EXPECT_GE(rewardLevels.back(), count * 3 / 4) << "the last one late";
    for (std::size_t i = 1; i < rewardLevels.size(); ++i)
        EXPECT_GE(rewardLevels[i] - rewardLevels[i - 1], count / 4) << "and none close to another";
}

}  // namespace
