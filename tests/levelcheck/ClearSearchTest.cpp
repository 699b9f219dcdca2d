#include <gtest/gtest.h>

#include <vector>

#include "tools/levelcheck/ClearSearch.h"
#include "tools/levelcheck/Difficulty.h"

namespace {

constexpr TileType A = TileType::Wax;
constexpr TileType B = TileType::Lipstick;

// Plays the order on the board and says whether every tray of three was one kind and the board ends empty.
bool ClearsWithoutRejection(std::vector<TileColumn> columns, const std::vector<int>& order) {
    std::vector<std::size_t> taken(columns.size(), 0);
    std::vector<TileType> tray;
    for (int c : order) {
        auto& column = columns[static_cast<std::size_t>(c)];
        if (taken[static_cast<std::size_t>(c)] >= column.size()) return false;
        tray.push_back(column[taken[static_cast<std::size_t>(c)]++]);
        if (tray.size() == 3) {
            if (tray[0] != tray[1] || tray[1] != tray[2]) return false;
            tray.clear();
        }
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (taken[c] != columns[c].size()) return false;
    return tray.empty();
}

TEST(ClearSearch, ProvesClearingAndFindsDeadEnds) {
    struct Case {
        const char* name;
        std::vector<TileColumn> columns;  // top tile first
        bool clearable;
        std::size_t deadEnds;
        std::vector<TileType> toDeadEnd;
        std::vector<int> safeFirstTaps;
    } cases[] = {
        {"one column of three", {{A, A, A}}, true, 0, {}, {0}},
        {"nothing on the board", {{}, {}}, true, 0, {}, {}},
        {"crossed columns: each kind waits under the other", {{A, B, B}, {B, A, A}}, false, 1, {}, {}},
        // Taking the three Wax of the middle column strands the left column's Wax under its Lipstick; the
        // middle column is a safe first tap all the same, when the left column's Wax follows it.
        {"the wrong three Wax leave a dead end", {{A, B, B, A, A}, {A, A, A}, {B}}, true, 1, {A}, {0, 1}},
        {"same kind split over columns", {{A, B}, {A, B}, {A, B}}, true, 0, {}, {0, 1, 2}},
        // The lone Lipstick on the right cannot start a match: its partners lie under the Wax.
        {"a top tile whose kind waits below", {{A, B}, {A, B}, {A, B, B}, {B, B}}, true, 0, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const ClearSearchResult result = SearchClearing(c.columns, 3);
        EXPECT_FALSE(result.tooLarge) << c.name;
        EXPECT_EQ(result.clearable, c.clearable) << c.name;
        EXPECT_EQ(result.deadEnds, c.deadEnds) << c.name;
        EXPECT_EQ(result.toDeadEnd, c.toDeadEnd) << c.name;
        EXPECT_EQ(result.safeFirstTaps, c.safeFirstTaps) << c.name;
        if (c.clearable) {
            EXPECT_EQ(result.fewestTaps, result.tiles) << c.name;
            EXPECT_TRUE(ClearsWithoutRejection(c.columns, result.perfectOrder)) << c.name;
        } else {
            EXPECT_EQ(result.fewestTaps, -1) << c.name;
        }
    }
}

// The score's terms, on a board small enough to work out by hand.
TEST(Difficulty, CombinesTheBoardsMeasures) {
    const std::vector<TileColumn> columns = {{A, B}, {A, B}, {A, B, B}, {B, B}};
    const std::vector<KindDepth> depths = DeepestBuried(columns);
    ASSERT_EQ(depths.size(), 2u);
    EXPECT_EQ(depths[0].kind, A);
    EXPECT_EQ(depths[0].depth, 0);
    EXPECT_EQ(depths[1].kind, B);
    EXPECT_EQ(depths[1].depth, 2);
    const ClearSearchResult search = SearchClearing(columns, 3);
    // 3 sets + 2 kinds + 0.5 * 4 columns + 1.5 * mean depth 1 + 4 * (1 - 3 safe of 4 open)
    EXPECT_DOUBLE_EQ(DifficultyScore(columns, search), 3 + 2 + 2 + 1.5 + 1);
    EXPECT_DOUBLE_EQ(DifficultyScore({{}, {}}, SearchClearing({{}, {}}, 3)), 0.0);
}

TEST(ClearSearch, StopsWhenTheBoardIsTooLarge) {
    std::vector<TileColumn> columns(6);
    for (int i = 0; i < 30; ++i) columns[static_cast<std::size_t>(i % 6)].push_back(AllTileKinds[static_cast<std::size_t>(i / 3 % 10)]);
    const ClearSearchResult result = SearchClearing(columns, 3, 2);
    EXPECT_TRUE(result.tooLarge);
    EXPECT_FALSE(result.clearable);
}

}  // namespace
