#pragma once
// MatchPlanner: the order of taps that clears a board, as a player who thinks ahead would find it.
//
// Only a column's top tile can be taken, a tray of `capacity` tiles matches only when they are all of one
// kind, and a rejected tray puts its tiles back where they were. So every useful tray is `capacity` taps
// that each take a tile of one kind from the top of some column. The planner searches those trays depth
// first (preferring the kinds in `preferred` order, e.g. the tray's hints), remembering boards it already
// found to be dead ends, and returns the taps of the first plan that empties the board.
//
// The search keeps its own stack (no recursion, whatever the board's size) and stops at a budget of work
// and memory, so a board too large to plan ends in BeyondBudget instead of exhausting the stack or memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Tiles/TileType.h"

class MatchPlanner {
public:
    // Per column, bottom tile first (the top is the back).
    using Board = std::vector<std::vector<TileType>>;

    struct Budget {
        // Column heights looked at while trying trays: bounds the time a search takes.
        std::uint64_t steps = 20'000'000;
        // Bytes of the boards remembered as dead ends and of the search's stack.
        std::size_t memoryBytes = 32u << 20;
    };

    enum class Outcome { Cleared, NoWay, BeyondBudget };

    struct Result {
        Outcome outcome = Outcome::NoWay;
        std::vector<int> taps;       // the column of each tap, when cleared
        std::size_t statesSeen = 0;  // boards reached by a tray
    };

    static Result Search(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred,
                         const Budget& budget);
    static Result Search(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred = {});

    // The column of each tap, in order; empty when the board cannot be cleared, is beyond the budget, or
    // is empty.
    static std::vector<int> Plan(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred = {});

    // `capacity` taps that fill the tray with more than one kind (a tray the game rejects); empty when the
    // board cannot make one (a single kind, or fewer tiles than the tray holds).
    static std::vector<int> MixedTray(const Board& board, std::size_t capacity);

    // What a search that stopped at its budget says about the board.
    static std::string DescribeBeyondBudget(const Board& board, const Budget& budget);
    static std::string DescribeBeyondBudget(const Board& board);
};
