#pragma once
// Difficulty: one number for how hard a level is, from its board and the clearing search.
//
//   score = sets + kinds + 0.5 * columns + 1.5 * buried + 4 * (1 - safe / open)
//
//   sets     tiles / 3: how many matches the level takes
//   kinds    how many tile kinds the board holds: what the player must keep track of
//   columns  how many columns there are to choose from
//   buried   the mean, over the kinds, of how many tiles lie above the deepest tile of that kind: how
//            far the player must dig before a kind can be finished
//   safe     columns whose top tile can start a perfect order (ClearSearch.h: no rejected tray)
//   open     columns with tiles; 1 - safe / open is the share of first taps that cost a rejection
//
// The score is rounded to one decimal: levels whose scores round alike count as equally hard.
#include <vector>

#include "tools/levelcheck/ClearSearch.h"

inline constexpr const char* DifficultyFormula =
    "score = sets + kinds + 0.5*columns + 1.5*buried + 4*(1 - safe/open), where sets = tiles/3, buried = the "
    "mean over kinds of the tiles above that kind's deepest tile, safe = columns whose top tile can start an "
    "order of taps with no rejected tray, open = columns with tiles";

struct KindDepth {
    TileType kind = TileType::Empty;
    int depth = 0;  // tiles above the kind's deepest tile
};

// Per kind on the board, in kind order, how deep its deepest tile lies.
std::vector<KindDepth> DeepestBuried(const std::vector<TileColumn>& columns);

// The score above, rounded to one decimal; 0 for an empty board.
double DifficultyScore(const std::vector<TileColumn>& columns, const ClearSearchResult& search);
