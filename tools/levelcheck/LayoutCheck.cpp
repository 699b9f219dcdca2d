/*
 * Judges a layout in stages, from cheap to costly: is there a tile at all, does each kind's count
 * fit the tray, and can the board be cleared whatever the player matches. A stage that finds a
 * fault ends the check, so the search runs only on boards whose counts fit.
 */
#include "tools/levelcheck/LayoutCheck.h"

#include <map>

#include "Game/Tiles/TilesData.h"

namespace {

std::string KindList(const std::vector<TileType>& kinds) {
    std::string text;
    for (TileType kind : kinds) text += (text.empty() ? "" : ", ") + TileTypeName(kind);
    return text;
}

}  // namespace

// `capacity` must not be zero, as the counts are divided by it. On the early returns `search` is
// left untouched, so the caller's initial value stays.
std::vector<ContentFault> CheckLayout(const TilesData& layout, const std::string& file, int capacity,
                                      ClearSearchResult* search) {
    std::vector<ContentFault> faults;
    struct Tally {
        int count = 0;
        int lastColumn = 0, lastRow = 0;
    };
    std::map<TileType, Tally> kinds;
    const glm::ivec2 size = layout.GridSize();
    // Row by row, so the cell kept for a kind is its last in reading order; the fault points
    // there.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const TileType type = layout.GetCell(x, y);
            if (type == TileType::Empty) continue;
            Tally& tally = kinds[type];
            ++tally.count;
            tally.lastColumn = x;
            tally.lastRow = y;
        }
    if (kinds.empty()) {
        faults.push_back({file, "TilesData", "the layout holds no tile, so the level can never be won"});
        return faults;
    }
    // With 3 slots, 7 tiles of a kind leave 1 over and give a fault, while 6 pass. Each kind that
    // does not fit gets its own fault.
    for (const auto& [type, tally] : kinds)
        if (tally.count % capacity != 0)
            faults.push_back({file, CellName(tally.lastColumn, tally.lastRow),
                              "the layout holds " + std::to_string(tally.count) + " " + TileTypeName(type) +
                                  " tiles (this is the last), not a multiple of the tray's " +
                                  std::to_string(capacity) + " slots"});
    if (!faults.empty()) return faults;

    const ClearSearchResult result = SearchClearing(ColumnsOf(layout), capacity);
    // The order matters: a search that gave up proves nothing about clearing, and dead ends are
    // worth naming only when some order does clear the board.
    if (result.tooLarge)
        faults.push_back({file, "TilesData", "the board is too large to prove that it can always be cleared"});
    else if (!result.clearable)
        faults.push_back({file, "TilesData", "no order of taps clears the board"});
    else if (result.deadEnds > 0)
        faults.push_back({file, "TilesData",
                          "matching " + KindList(result.toDeadEnd) + " leaves a board that can no longer be cleared (" +
                              std::to_string(result.deadEnds) + " such boards)"});
    if (search) *search = result;
    return faults;
}
