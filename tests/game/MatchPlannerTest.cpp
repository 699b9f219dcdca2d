#include <gtest/gtest.h>

#include "Game/Autoplay/MatchPlanner.h"

namespace {

using T = TileType;

// Plays the taps on the board as the game would: each tap takes a column's top; every `capacity` taps
// must be all of one kind. True when the board ends empty.
bool Clears(MatchPlanner::Board board, std::size_t capacity, const std::vector<int>& taps) {
    std::vector<T> tray;
    for (int column : taps) {
        if (board[column].empty()) return false;
        tray.push_back(board[column].back());
        board[column].pop_back();
        if (tray.size() == capacity) {
            for (T kind : tray)
                if (kind != tray.front()) return false;
            tray.clear();
        }
    }
    for (const auto& column : board)
        if (!column.empty()) return false;
    return tray.empty();
}

TEST(MatchPlanner, ClearsWhatCanBeClearedAndSaysSoWhenNothingCan) {
    struct Case {
        const char* name;
        MatchPlanner::Board board;
        bool clearable;
    };
    const Case cases[] = {
        {"one column of one kind", {{T::Wax, T::Wax, T::Wax}}, true},
        {"a row of tops, then the row below", {{T::Wax, T::Lipstick}, {T::Wax, T::Lipstick}, {T::Wax, T::Lipstick}}, true},
        // Lipstick first, from two columns, uncovers the Wax of the first column.
        {"deeper stacks", {{T::Wax, T::Lipstick, T::Lipstick}, {T::Wax, T::Lipstick}, {T::Wax}}, true},
        {"each kind locked under the other", {{T::Wax, T::Tiara, T::Wax}, {T::Tiara, T::Wax, T::Tiara}}, false},
        {"a count that is not a multiple of the tray", {{T::Wax, T::Wax}}, false},
    };
    for (const Case& c : cases) {
        const std::vector<int> taps = MatchPlanner::Plan(c.board, 3);
        EXPECT_EQ(!taps.empty(), c.clearable) << c.name;
        if (c.clearable) EXPECT_TRUE(Clears(c.board, 3, taps)) << c.name;
    }
}

TEST(MatchPlanner, FollowsThePreferredKindWhenThatStillClearsTheBoard) {
    const MatchPlanner::Board board = {{T::Blush, T::Wax}, {T::Blush, T::Wax}, {T::Blush, T::Wax},
                                       {T::Blush}, {T::Blush}, {T::Blush}};
    const std::vector<int> taps = MatchPlanner::Plan(board, 3, {T::Blush});
    ASSERT_TRUE(Clears(board, 3, taps));
    EXPECT_GE(taps.front(), 3) << "a Blush on top is taken first";
}

}  // namespace
