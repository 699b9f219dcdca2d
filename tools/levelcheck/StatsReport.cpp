/*
 * Writes a text table of measures already taken from the levels: a legend in lines starting with
 * #, a heading, one row per level and a line of totals. Heading and rows are formatted into one
 * reused buffer before they go to the stream, and the same loop adds up the totals. Nothing is
 * searched or scored here, and an empty list still gives the legend, the heading and zero totals.
 */
#include "tools/levelcheck/StatsReport.h"

#include <cstdio>
#include <string>

namespace {

std::string Kinds(const std::vector<TileType>& kinds) {
    std::string text;
    for (TileType kind : kinds) text += (text.empty() ? "" : ",") + TileTypeName(kind);
    return text;
}

// "Wax 2, Lip 0": each kind's first three letters and how many tiles lie above its deepest tile.
std::string Buried(const std::vector<KindDepth>& depths) {
    std::string text;
    // A colon joins kind and depth and a space parts the entries: Wax at depth 2 and Lipstick at 0
    // give "Wax:2 Lip:0".
    for (const KindDepth& d : depths)
        text += (text.empty() ? "" : " ") + TileTypeName(d.kind).substr(0, 3) + ":" + std::to_string(d.depth);
    return text;
}

}  // namespace

void PrintStats(const std::vector<LevelStats>& levels, std::ostream& out) {
    out << "# fewest taps: every tile is tapped at least once and a rejected tray only puts its tiles back, so\n"
           "# a board can be cleared iff some order of taps never fills the tray with mixed kinds; the search\n"
           "# visits every board reachable by whole matches, so it proves whether such an order exists (fewest\n"
           "# taps = tiles) and counts the boards a player can reach that can no longer be cleared (dead ends).\n"
           "# safe: first taps that can start such an order, of the columns with tiles; buried: per kind, the\n"
           "# tiles above its deepest tile; tap: the smallest side of a tile's tap area, in points, over the\n"
           "# screens the game is laid out for.\n"
        << "# " << DifficultyFormula << "\n";
    char line[768];
    // These widths and those of the row format below must change together, or the headings no
    // longer stand over their columns.
    std::snprintf(line, sizeof line, "%-5s %-3s %-28s %5s %5s %4s %4s %5s %5s %5s %6s %6s %8s %9s  %s\n", "level",
                  "day", "file", "tiles", "kinds", "cols", "rows", "depth", "safe", "score", "tap", "boards", "fewest",
                  "deadends", "buried");
    out << line;
    int tiles = 0, unproven = 0, stuck = 0;
    for (const LevelStats& level : levels) {
        const ClearSearchResult& s = level.search;
        // tooLarge is asked first: such a search has proved nothing, so neither a number nor
        // "never" may be printed for it.
        const std::string fewest = s.tooLarge ? "too-large" : s.clearable ? std::to_string(s.fewestTaps) : "never";
        // 2 safe first taps with 3 columns holding tiles print as "2/3".
        const std::string safe = std::to_string(s.safeFirstTaps.size()) + "/" + std::to_string(level.openColumns);
        std::snprintf(line, sizeof line, "%-5d %-3d %-28s %5d %5d %4d %4d %5d %5s %5.1f %6.1f %6zu %8s %9zu  %s (%s)\n",
                      level.number, level.day, level.path.c_str(), level.tiles, static_cast<int>(level.kinds.size()),
                      level.columns, level.rows, level.deepestColumn, safe.c_str(), level.score,
                      static_cast<double>(level.tapPoints), s.boardsReached, fewest.c_str(), s.deadEnds,
                      Buried(level.buried).c_str(), Kinds(level.kinds).c_str());
        out << line;
        tiles += level.tiles;
        // The two cases share one count, and the same level can also count as stuck below.
        if (s.tooLarge || !s.clearable) ++unproven;
        if (s.deadEnds > 0) ++stuck;
    }
    out << "levels " << levels.size() << ", tiles " << tiles << ", not clearable or not proven " << unproven
        << ", with dead ends " << stuck << "\n";
}
