/*
 * Scores a board by combining its shape with the result of a clearing search the caller has
 * already run. The search must belong to the same columns, since its safe first taps are divided
 * by the open columns counted here.
 */
#include "tools/levelcheck/Difficulty.h"

#include <cmath>
#include <map>

std::vector<KindDepth> DeepestBuried(const std::vector<TileColumn>& columns) {
    std::map<TileType, int> deepest;
    for (const TileColumn& column : columns)
        for (std::size_t i = 0; i < column.size(); ++i) {
            if (column[i] == TileType::Empty) continue;
            // The index in the column is the number of tiles above, so the largest index over all
            // columns is kept.
            auto [it, added] = deepest.emplace(column[i], static_cast<int>(i));
            if (!added && it->second < static_cast<int>(i)) it->second = static_cast<int>(i);
        }
    std::vector<KindDepth> depths;
    for (const auto& [kind, depth] : deepest) depths.push_back({kind, depth});
    return depths;
}

double DifficultyScore(const std::vector<TileColumn>& columns, const ClearSearchResult& search) {
    const std::vector<KindDepth> depths = DeepestBuried(columns);
    // A board with a kind on it has an open column too, so this return also guards both divisions
    // below.
    if (depths.empty()) return 0.0;
    int tiles = 0, open = 0;
    for (const TileColumn& column : columns) {
        tiles += static_cast<int>(column.size());
        if (!column.empty()) ++open;
    }
    double buried = 0.0;
    for (const KindDepth& d : depths) buried += d.depth;
    buried /= static_cast<double>(depths.size());
    const double safe = static_cast<double>(search.safeFirstTaps.size());
    // Example: 9 tiles of 3 kinds in 4 open columns, buried 1 on average, 3 safe taps: 3 + 3 + 2 +
    // 1.5 + 1 = 10.5.
    const double score = tiles / 3.0 + static_cast<double>(depths.size()) + 0.5 * static_cast<double>(columns.size()) +
                         1.5 * buried + 4.0 * (1.0 - safe / open);
    return std::round(score * 10.0) / 10.0;
}
