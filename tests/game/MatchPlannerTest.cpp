/*
 * Checks the planner on boards written by hand or striped by a formula, with no game running. A
 * board is a list of columns whose last element is the top tile, and a plan is the list of columns
 * to tap, in order. Plans are not compared with a fixed answer: Clears replays them under the tray
 * rule, so a different but valid order passes too. Mixed trays are replayed in the same way, to
 * show that they do not match.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Autoplay/MatchPlanner.h"

namespace {

using T = TileType;

// Plays the taps on the board as the game would: each tap takes a column's top; every `capacity` taps
// must be all of one kind. True when the board ends empty.
bool Clears(MatchPlanner::Board board, std::size_t capacity, const std::vector<int>& taps) {
    std::vector<T> tray;
    for (int column : taps) {
        // A tap on an empty column makes the plan invalid, and back() must not be called on an
        // empty column.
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
    // Tiles left in the tray count as a failure: two Wax with a capacity of 3 empty the board but
    // never fill a tray.
    return tray.empty();
}

TEST(MatchPlanner, ClearsWhatCanBeClearedAndSaysSoWhenNothingCan) {
    struct Case {
        const char* name;
        MatchPlanner::Board board;
        bool clearable;
    };
    // Columns are written bottom to top. In "deeper stacks" the taps 0, 0, 1 take three Lipstick
    // and 0, 1, 2 then take three Wax. In the locked case the tops are one Wax and one Tiara, and
    // the next tile of either kind lies under the other, so no first tray of three exists.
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
    // Columns 0 to 2 show Wax, so a first tap of 3 or more can only take a Blush. Starting with
    // the three Wax would clear the board as well, which is why this tells the preference apart.
    EXPECT_GE(taps.front(), 3) << "a Blush on top is taken first";
}

// A board of `columns` x `height` tiles of `kinds` kinds, each kind a multiple of three.
MatchPlanner::Board Striped(int columns, int height, int kinds) {
    MatchPlanner::Board board(static_cast<std::size_t>(columns));
    // Runs on across the columns, so kinds change every three tiles and start at 1. For 6 x 6 with
    // 4 kinds, 36 tiles make twelve runs, nine tiles of each kind.
    int n = 0;
    for (auto& column : board)
        for (int i = 0; i < height; ++i) column.push_back(static_cast<T>(1 + (n++ / 3) % kinds));
    return board;
}

TEST(MatchPlanner, ABoardBeyondTheBudgetEndsTheSearchWithoutExhaustingStackOrMemory) {
    struct Case {
        const char* name;
        MatchPlanner::Board board;
        MatchPlanner::Budget budget;
    };
    const Case cases[] = {
        // Ninety thousand tiles: thirty thousand trays deep, far past what the budget lets the stack hold.
        {"300 x 300", Striped(300, 300, 10), {}},
        {"100 x 100", Striped(100, 100, 10), {}},
        {"a small board on a tiny budget", Striped(6, 6, 4), {200, 32u << 20}},
    };
    for (const Case& c : cases) {
        const MatchPlanner::Result result = MatchPlanner::Search(c.board, 3, {}, c.budget);
        // Empty taps alone could also mean that the board cannot be cleared; the outcome tells the
        // two apart.
        EXPECT_EQ(result.outcome, MatchPlanner::Outcome::BeyondBudget) << c.name;
        EXPECT_TRUE(result.taps.empty()) << c.name;
    }
    EXPECT_EQ(MatchPlanner::DescribeBeyondBudget(Striped(300, 300, 10)),
              "a board of 300 columns and 90000 tiles is beyond the planner's budget (20000000 steps, 32 MB)");
    const MatchPlanner::Result small = MatchPlanner::Search(Striped(6, 6, 4), 3);
    EXPECT_EQ(small.outcome, MatchPlanner::Outcome::Cleared) << "the same board within the default budget";
    EXPECT_TRUE(Clears(Striped(6, 6, 4), 3, small.taps));
}

TEST(MatchPlanner, AMixedTrayHoldsTwoKindsAndLeavesNothingOut) {
    struct Case {
        const char* name;
        MatchPlanner::Board board;
        bool possible;
    };
    const Case cases[] = {
        {"two columns with different tops", {{T::Wax, T::Wax, T::Wax}, {T::Tiara, T::Tiara, T::Tiara}}, true},
        {"one kind on every top, another below", {{T::Tiara, T::Wax, T::Wax}, {T::Wax}, {T::Tiara, T::Tiara, T::Wax}}, true},
        {"one column", {{T::Wax, T::Tiara, T::Wax}}, true},
        {"a single kind", {{T::Wax, T::Wax}, {T::Wax}}, false},
        {"fewer tiles than the tray holds", {{T::Wax}, {T::Tiara}}, false},
        {"the other kind too deep for one tray", {{T::Tiara, T::Wax, T::Wax, T::Wax}}, false},
    };
    for (const Case& c : cases) {
        const std::vector<int> taps = MatchPlanner::MixedTray(c.board, 3);
        if (!c.possible) {
            EXPECT_TRUE(taps.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(taps.size(), 3u) << c.name;
        MatchPlanner::Board board = c.board;
        std::vector<T> tray;
        for (int column : taps) {
            ASSERT_FALSE(board[column].empty()) << c.name;
            tray.push_back(board[column].back());
            board[column].pop_back();
        }
        // With three tiles in the tray, a count of 3 for the first one's kind would mean a match;
        // 1 or 2 means a second kind is present.
        EXPECT_NE(std::count(tray.begin(), tray.end(), tray.front()), 3) << c.name;
    }
}

}  // namespace
