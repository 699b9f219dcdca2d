#pragma once
// LayoutCheck: what a level's board must be for the level to be finished. The tray judges only when all
// its slots are full, so each tile kind must appear a multiple of the tray's capacity times; and since
// the game has no losing and no restart, no order of matches may leave the player with a board that can
// no longer be cleared (see ClearSearch.h).
#include <string>
#include <vector>

#include "tools/levelcheck/ClearSearch.h"
#include "tools/levelcheck/ContentFault.h"

class TilesData;

// The tray of the main scene has three slots.
inline constexpr int TrayCapacity = 3;

// The faults of one layout, read from `file`; `search` receives the clearing search's result (when the
// counts allow one).
std::vector<ContentFault> CheckLayout(const TilesData& layout, const std::string& file, int capacity,
                                      ClearSearchResult* search = nullptr);
