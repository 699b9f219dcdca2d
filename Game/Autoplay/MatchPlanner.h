#pragma once
// MatchPlanner: the order of taps that clears a board, as a player who thinks ahead would find it.
//
// Only a column's top tile can be taken, a tray of `capacity` tiles matches only when they are all of one
// kind, and a rejected tray puts its tiles back where they were. So every useful tray is `capacity` taps
// that each take a tile of one kind from the top of some column. The planner searches those trays depth
// first (preferring the kinds in `preferred` order, e.g. the tray's hints), remembering boards it already
// found to be dead ends, and returns the taps of the first plan that empties the board.
#include <cstddef>
#include <vector>

#include "Game/Tiles/TileType.h"

class MatchPlanner {
public:
    // Per column, bottom tile first (the top is the back).
    using Board = std::vector<std::vector<TileType>>;

    // The column of each tap, in order; empty when the board cannot be cleared (or is empty).
    static std::vector<int> Plan(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred = {});
};
