#include <gtest/gtest.h>

#include <vector>

#include "tools/levelcheck/ClearSearch.h"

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
    } cases[] = {
        {"one column of three", {{A, A, A}}, true, 0, {}},
        {"nothing on the board", {{}, {}}, true, 0, {}},
        {"crossed columns: each kind waits under the other", {{A, B, B}, {B, A, A}}, false, 1, {}},
        // Taking the three Wax of the middle column strands the left column's Wax under its Lipstick.
        {"the wrong three Wax leave a dead end", {{A, B, B, A, A}, {A, A, A}, {B}}, true, 1, {A}},
        {"same kind split over columns", {{A, B}, {A, B}, {A, B}}, true, 0, {}},
    };
    for (const Case& c : cases) {
        const ClearSearchResult result = SearchClearing(c.columns, 3);
        EXPECT_FALSE(result.tooLarge) << c.name;
        EXPECT_EQ(result.clearable, c.clearable) << c.name;
        EXPECT_EQ(result.deadEnds, c.deadEnds) << c.name;
        EXPECT_EQ(result.toDeadEnd, c.toDeadEnd) << c.name;
        if (c.clearable) {
            EXPECT_EQ(result.fewestTaps, result.tiles) << c.name;
            EXPECT_TRUE(ClearsWithoutRejection(c.columns, result.perfectOrder)) << c.name;
        } else {
            EXPECT_EQ(result.fewestTaps, -1) << c.name;
        }
    }
}

TEST(ClearSearch, StopsWhenTheBoardIsTooLarge) {
    std::vector<TileColumn> columns(6);
    for (int i = 0; i < 30; ++i) columns[static_cast<std::size_t>(i % 6)].push_back(AllTileKinds[static_cast<std::size_t>(i / 3 % 10)]);
    const ClearSearchResult result = SearchClearing(columns, 3, 2);
    EXPECT_TRUE(result.tooLarge);
    EXPECT_FALSE(result.clearable);
}

}  // namespace
