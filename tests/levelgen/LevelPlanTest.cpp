/*
 * Checks how a series plan in JSON is read: a sound plan gives a flat list of levels, each knowing
 * its day and its place in it, and a broken one is refused with a message naming the file and the
 * field. The plans are built in memory from one sound level and a patch, then dumped to text for
 * the parser. Messages are compared whole, so a change of wording in the parser has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/LevelPlan.h"

namespace {

// One day with one sound level; each case breaks it by a patch of that level.
nlohmann::json PlanWithLevel(const nlohmann::json& patch) {
    // Two kinds with one of them doubled make three sets, 9 tiles, which fill three columns of
    // three rows. The cases about rows count on this number.
    nlohmann::json level = {{"columns", 3},      {"kinds", {"Wax", "Lipstick"}},
                            {"doubledKinds", 1}, {"hints", 3},
                            {"girl", "Ava"},     {"reward", "Mira"}};
    // A null in the patch removes the key, which is how a case leaves out a required field:
    // "columns" set to null gives the message that it is missing.
    level.merge_patch(patch);
    return {{"type", "SeriesPlan"}, {"seed", 7}, {"days", {{{"levels", {level}}}}}};
}

TEST(LevelPlanTest, ASoundPlanIsReadLevelByLevel) {
    nlohmann::json plan = PlanWithLevel(nlohmann::json::object());
    // Adds a second day with two copies of the first day's level, so that the index in the series
    // and the place in the day differ. The last level has index 2, day 1 and place 1, all counted
    // from zero.
    plan["days"].push_back({{"levels", {plan["days"][0]["levels"][0], plan["days"][0]["levels"][0]}}});
    SeriesPlan read;
    std::string error;
    ASSERT_TRUE(ParseSeriesPlan(plan.dump(), "plan.json", read, error)) << error;
    EXPECT_EQ(read.seed, 7u);
    ASSERT_EQ(read.levels.size(), 3u);
    const LevelPlan& last = read.levels[2];
    EXPECT_EQ(last.index, 2);
    EXPECT_EQ(last.day, 1);
    EXPECT_EQ(last.levelInDay, 1);
    EXPECT_EQ(last.columns, 3);
    EXPECT_EQ(last.kinds, (std::vector<TileType>{TileType::Wax, TileType::Lipstick}));
    EXPECT_EQ(last.doubledKinds, 1);
    EXPECT_EQ(last.hints, 3);
    EXPECT_EQ(last.girl, "Ava");
    EXPECT_EQ(last.reward, "Mira");
    // Rows, teaches and pick are not in this plan, so these are the values for absent fields. A
    // plan cannot write 0 rows itself, since the range starts at 1, so 0 can only mean that none
    // were given.
    EXPECT_EQ(last.rows, 0);
    EXPECT_EQ(last.teaches, TileType::Empty);
    EXPECT_EQ(last.pick, LevelPlan::Pick::First);
    EXPECT_TRUE(read.seriesId.empty());
    EXPECT_TRUE(read.earlierSeries.empty());
}

TEST(LevelPlanTest, RowsTeachingPickAndEarlierSeriesAreRead) {
    // Chosen to just meet two limits: three columns of 3 rows hold exactly the 9 tiles, and a
    // taught kind needs three columns for its tiles.
    nlohmann::json plan = PlanWithLevel({{"rows", 3}, {"teaches", "Lipstick"}, {"pick", "hardest"}});
    plan["seriesId"] = "Series-2";
    // An earlier series may have the empty id, the same value the plan's own id has when it is
    // left out.
    plan["earlierSeries"] = {{{"seriesId", ""}, {"levelCount", 42}}, {{"seriesId", "Series-1b"}, {"levelCount", 7}}};
    SeriesPlan read;
    std::string error;
    ASSERT_TRUE(ParseSeriesPlan(plan.dump(), "plan.json", read, error)) << error;
    EXPECT_EQ(read.seriesId, "Series-2");
    ASSERT_EQ(read.earlierSeries.size(), 2u);
    EXPECT_EQ(read.earlierSeries[0].seriesId, "");
    EXPECT_EQ(read.earlierSeries[0].levelCount, 42);
    EXPECT_EQ(read.earlierSeries[1].seriesId, "Series-1b");
    const LevelPlan& level = read.levels[0];
    EXPECT_EQ(level.rows, 3);
    EXPECT_EQ(level.teaches, TileType::Lipstick);
    EXPECT_EQ(level.pick, LevelPlan::Pick::Hardest);
}

TEST(LevelPlanTest, ABrokenPlanIsRefusedNamingTheFieldAndTheFile) {
    const std::string at = "plan.json: days[0].levels[0].";
    // Some values sit where a careless check would let them through. 4294967299 is 2^32 + 3, which
    // would become a valid 3 if cut to 32 bits before the range check. The upper limit of
    // doubledKinds is the number of kinds, 2 here, so 3 is refused. With 2 rows, three columns
    // hold 6 tiles, fewer than 9.
    struct Case {
        nlohmann::json plan;
        std::string error;
    } cases[] = {
        {PlanWithLevel({{"columns", 0}}), at + "columns: 0 is not from 1 to 10"},
        {PlanWithLevel({{"columns", -3}}), at + "columns: -3 is not from 1 to 10"},
        {PlanWithLevel({{"columns", 4294967299ull}}), at + "columns: 4294967299 is not from 1 to 10"},
        {PlanWithLevel({{"columns", 3.5}}), at + "columns: expected a whole number from 1 to 10"},
        {PlanWithLevel({{"columns", nullptr}}), "plan.json: days[0].levels[0]: \"columns\" is missing"},
        {PlanWithLevel({{"kinds", {"Wax", "Glitter"}}}),
         at + "kinds[1]: \"Glitter\" is not a tile kind (Wax ... Tiara)"},
        {PlanWithLevel({{"kinds", {"Wax", "Wax"}}}), at + "kinds[1]: Wax is listed twice"},
        {PlanWithLevel({{"kinds", {"Empty"}}}), at + "kinds[0]: \"Empty\" is not a tile kind (Wax ... Tiara)"},
        {PlanWithLevel({{"kinds", nlohmann::json::array()}}), at + "kinds: expected a list of 1 to 10 tile kinds"},
        {PlanWithLevel({{"doubledKinds", 3}}), at + "doubledKinds: 3 is not from 0 to 2"},
        {PlanWithLevel({{"hints", 4}}), at + "hints: 4 is not from 0 to 3"},
        {PlanWithLevel({{"girl", "../Ava"}}), at + "girl: \"../Ava\" is not a plain name (letters, digits, _ and -)"},
        {PlanWithLevel({{"reward", ""}}), at + "reward: expected a name"},
        {PlanWithLevel({{"rows", 2}}), at + "rows: 3 columns of 2 rows hold fewer than the level's 9 tiles"},
        {PlanWithLevel({{"rows", 0}}), at + "rows: 0 is not from 1 to 30"},
        {PlanWithLevel({{"teaches", "Tiara"}}), at + "teaches: Tiara is not one of the level's kinds"},
        {PlanWithLevel({{"teaches", "Wax"}, {"columns", 2}}),
         at + "teaches: its three tiles go on top of three columns, and the level has 2"},
        {PlanWithLevel({{"pick", "best"}}), at + "pick: \"best\" is not \"first\", \"easiest\" or \"hardest\""},
        {{{"type", "SeriesPlan"}, {"seriesId", "S"}, {"earlierSeries", {{{"seriesId", "S"}, {"levelCount", 4}}}},
          {"days", PlanWithLevel({})["days"]}},
         "plan.json: earlierSeries[0].seriesId: the series cannot be an earlier layout of itself"},
        {{{"type", "SeriesPlan"}, {"earlierSeries", {{{"seriesId", "Old"}, {"levelCount", 0}}}},
          {"days", PlanWithLevel({})["days"]}},
         "plan.json: earlierSeries[0].levelCount: 0 is not from 1 to 1000000"},
        {{{"type", "SeriesPlan"}, {"seed", -1}, {"days", PlanWithLevel({})["days"]}},
         "plan.json: seed: expected a whole number from 0 to 18446744073709551615"},
        {{{"type", "SeriesPlan"}, {"days", nlohmann::json::array()}},
         "plan.json: days: expected a list of 1 to 1000 days"},
        {{{"type", "LevelSeries"}, {"days", PlanWithLevel({})["days"]}}, "plan.json: \"type\" must be \"SeriesPlan\""},
        {nlohmann::json::array(), "plan.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        SeriesPlan read;
        // A value no plan here contains; PlanWithLevel uses 7. If the parser wrote into the result
        // before it found the fault, the 99 would be gone.
        read.seed = 99;
        std::string error;
        EXPECT_FALSE(ParseSeriesPlan(c.plan.dump(), "plan.json", read, error)) << c.plan.dump();
        EXPECT_EQ(error, c.error) << c.plan.dump();
        EXPECT_EQ(read.seed, 99u) << "a refused plan leaves the plan as it was";
    }
    SeriesPlan read;
    std::string error;
    // Text cut off in the middle gets the same message as valid JSON that is not an object, so the
    // caller needs to handle only one kind of failure, without an exception.
    EXPECT_FALSE(ParseSeriesPlan("{\"type\": \"SeriesPlan\",", "plan.json", read, error));
    EXPECT_EQ(error, "plan.json: not a JSON object");
    // Reading from disk uses the path itself as the name at the front of the message.
    EXPECT_FALSE(ReadSeriesPlan("/no/such/plan.json", read, error));
    EXPECT_EQ(error, "/no/such/plan.json: no such file");
}

}  // namespace
