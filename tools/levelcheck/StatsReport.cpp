#include "tools/levelcheck/StatsReport.h"

#include <cstdio>
#include <string>

namespace {

std::string Kinds(const std::vector<TileType>& kinds) {
    std::string text;
    for (TileType kind : kinds) text += (text.empty() ? "" : ",") + TileTypeName(kind);
    return text;
}

}  // namespace

void PrintStats(const std::vector<LevelStats>& levels, std::ostream& out) {
    out << "# fewest taps: every tile is tapped at least once and a rejected tray only puts its tiles back, so\n"
           "# a board can be cleared iff some order of taps never fills the tray with mixed kinds; the search\n"
           "# visits every board reachable by whole matches, so it proves whether such an order exists (fewest\n"
           "# taps = tiles) and counts the boards a player can reach that can no longer be cleared (dead ends).\n";
    char line[512];
    std::snprintf(line, sizeof line, "%-5s %-3s %-28s %5s %4s %5s %5s %6s %10s %9s  %s\n", "level", "day", "file",
                  "tiles", "cols", "depth", "hints", "boards", "fewest", "deadends", "kinds");
    out << line;
    int tiles = 0, unproven = 0, stuck = 0;
    for (const LevelStats& level : levels) {
        const ClearSearchResult& s = level.search;
        const std::string fewest = s.tooLarge ? "too-large" : s.clearable ? std::to_string(s.fewestTaps) : "never";
        std::snprintf(line, sizeof line, "%-5d %-3d %-28s %5d %4d %5d %5d %6zu %10s %9zu  %d: %s\n", level.number,
                      level.day, level.path.c_str(), level.tiles, level.columns, level.deepestColumn, level.hints,
                      s.boardsReached, fewest.c_str(), s.deadEnds, static_cast<int>(level.kinds.size()),
                      Kinds(level.kinds).c_str());
        out << line;
        tiles += level.tiles;
        if (s.tooLarge || !s.clearable) ++unproven;
        if (s.deadEnds > 0) ++stuck;
    }
    out << "levels " << levels.size() << ", tiles " << tiles << ", not clearable or not proven " << unproven
        << ", with dead ends " << stuck << "\n";
}
