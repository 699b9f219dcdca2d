/*
 * Turns a layout into the planner's columns while counting its tiles by kind, then tries the cheap
 * refusals before the search for a winning order of taps. The first reason found is returned as
 * text, and an empty string means the board can be won.
 */
#include "Game/Levels/LayoutPlayability.h"

#include <array>

#include "Game/Autoplay/MatchPlanner.h"

std::string LayoutPlayability::WhyNot(const TilesData& layout, std::size_t capacity) {
    const glm::ivec2 size = layout.GridSize();
    MatchPlanner::Board board(static_cast<std::size_t>(size.x));
    // Indexed by the enum's own value, so no kind's value may exceed the size of AllTileKinds.
    std::array<int, AllTileKinds.size() + 1> counts{};
    int tiles = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int y = size.y - 1; y >= 0; --y) {  // bottom tile first, as the board stacks them
            const TileType type = layout.GetCell(x, y);
            if (type == TileType::Empty) continue;
            board[static_cast<std::size_t>(x)].push_back(type);
            ++counts[static_cast<std::size_t>(type)];
            ++tiles;
        }
    }
    if (tiles == 0) return "its board has no tiles";
    if (capacity == 0) return "it cannot be won: the tray has no slots";
    for (TileType kind : AllTileKinds) {
        const int count = counts[static_cast<std::size_t>(kind)];
        // With three slots, six Wax tiles pass (6 % 3 = 0) and four are refused (remainder 1). The
        // zero check above keeps this division valid.
        if (count % static_cast<int>(capacity) != 0)
            return "it cannot be won: its board has " + std::to_string(count) + " " + TileTypeName(kind) +
                   " tiles, and the tray takes them " + std::to_string(capacity) + " at a time";
    }
    // An empty plan can be read as failure only because a board without tiles has already
    // returned.
    if (MatchPlanner::Plan(board, capacity).empty()) return "it cannot be won: no order of taps clears its board";
    return {};
}
