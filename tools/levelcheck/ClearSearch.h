#pragma once
// ClearSearch: proves whether a board can be cleared, and whether it can be left with no way to clear.
//
// The rules searched: a tap moves a column's top tile to the tray; when the tray's `capacity` slots are
// full it is judged: all of one kind is a match and the tiles leave the game; anything else is rejected
// and every tile jumps back to the column it came from, so the board is as it was before those taps.
//
// What the search proves:
//   - Every tile has to be tapped at least once, so no play clears a board in fewer taps than it has tiles.
//   - A rejection changes nothing but costs `capacity` taps, so a play that clears the board with r
//     rejections takes tiles + capacity * r taps, and dropping its rejected taps leaves a play that clears
//     it with no rejection (a "perfect order"). Hence: the board can be cleared iff a perfect order exists,
//     and then the fewest taps is exactly the tile count.
//   - The search visits every board reachable by whole matches (each a run of `capacity` taps of one kind,
//     from any columns), so `clearable` is exact, and `deadEnds` counts every reachable board that still
//     has tiles but from which no order clears it: a player who gets there is stuck for good (the game
//     has no losing and no restart).
#include <cstddef>
#include <vector>

#include "Game/Tiles/TileType.h"

class TilesData;

// A column as the board builds it: its tiles from the top one (tapped first) down, with no gaps.
using TileColumn = std::vector<TileType>;

// The board's columns, left to right, from a layout: column x holds the non-Empty cells of x, top row
// first (the board closes up Empty cells).
std::vector<TileColumn> ColumnsOf(const TilesData& layout);

struct ClearSearchResult {
    int tiles = 0;
    bool clearable = false;
    // The tile count when the board can be cleared; -1 when it cannot.
    int fewestTaps = -1;
    // Boards reachable from the start by whole matches, the start and the empty board included.
    std::size_t boardsReached = 0;
    // Reachable boards with tiles left and no way to clear them.
    std::size_t deadEnds = 0;
    // The matched kinds, in order, of one way into a dead end (empty when there is none, or when the
    // start itself is one).
    std::vector<TileType> toDeadEnd;
    // The order of taps (column indexes) of one perfect order, when there is one.
    std::vector<int> perfectOrder;
    // The columns whose top tile can be the first tap of a perfect order, left to right: any other first
    // tap costs at least one rejected tray. Empty when the board cannot be cleared.
    std::vector<int> safeFirstTaps;
    // True when the board was too large to search to the end; the other fields then prove nothing.
    bool tooLarge = false;
};

// Searches the board; stops (tooLarge) after maxBoards distinct boards.
ClearSearchResult SearchClearing(const std::vector<TileColumn>& columns, int capacity,
                                 std::size_t maxBoards = 4'000'000);
