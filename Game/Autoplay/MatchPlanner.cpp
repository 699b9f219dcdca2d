#include "Game/Autoplay/MatchPlanner.h"

#include <algorithm>
#include <unordered_set>

namespace {

using Heights = std::vector<int>;

struct HeightsHash {
    std::size_t operator()(const Heights& h) const {
        std::size_t seed = h.size();
        for (int v : h) seed ^= static_cast<std::size_t>(v) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
        return seed;
    }
};

class Search {
public:
    Search(const MatchPlanner::Board& board, std::size_t capacity, std::vector<TileType> kinds)
        : board(board), capacity(static_cast<int>(capacity)), kinds(std::move(kinds)) {}

    bool Solve(Heights& heights, std::vector<int>& taps) {
        if (std::all_of(heights.begin(), heights.end(), [](int h) { return h == 0; })) return true;
        if (dead.count(heights)) return false;
        for (TileType kind : kinds) {
            // How many of this kind each column shows in a run from its top.
            std::vector<int> runs(heights.size(), 0);
            int available = 0;
            for (std::size_t c = 0; c < heights.size(); ++c) {
                int h = heights[c];
                while (h > 0 && board[c][static_cast<std::size_t>(h - 1)] == kind) {
                    ++runs[c];
                    --h;
                }
                available += runs[c];
            }
            if (available < capacity) continue;
            std::vector<int> take(heights.size(), 0);
            if (TryTakes(heights, taps, runs, take, 0, capacity)) return true;
        }
        dead.insert(heights);
        return false;
    }

private:
    // Chooses how many tiles the columns from `column` on give, `left` still to take.
    bool TryTakes(Heights& heights, std::vector<int>& taps, const std::vector<int>& runs, std::vector<int>& take,
                  std::size_t column, int left) {
        if (left == 0) return Apply(heights, taps, take);
        if (column == heights.size()) return false;
        for (int n = std::min(runs[column], left); n >= 0; --n) {
            take[column] = n;
            if (TryTakes(heights, taps, runs, take, column + 1, left - n)) return true;
        }
        take[column] = 0;
        return false;
    }

    bool Apply(Heights& heights, std::vector<int>& taps, const std::vector<int>& take) {
        const std::size_t mark = taps.size();
        for (std::size_t c = 0; c < take.size(); ++c)
            for (int i = 0; i < take[c]; ++i) taps.push_back(static_cast<int>(c));
        for (std::size_t c = 0; c < take.size(); ++c) heights[c] -= take[c];
        if (Solve(heights, taps)) return true;
        for (std::size_t c = 0; c < take.size(); ++c) heights[c] += take[c];
        taps.resize(mark);
        return false;
    }

    const MatchPlanner::Board& board;
    int capacity;
    std::vector<TileType> kinds;
    std::unordered_set<Heights, HeightsHash> dead;
};

}  // namespace

std::vector<int> MatchPlanner::Plan(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred) {
    if (capacity == 0) return {};
    std::vector<TileType> kinds;
    for (TileType kind : preferred)
        if (kind != TileType::Empty && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    for (const auto& column : board)
        for (TileType kind : column)
            if (kind != TileType::Empty && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);

    Heights heights;
    for (const auto& column : board) heights.push_back(static_cast<int>(column.size()));
    std::vector<int> taps;
    Search search(board, capacity, kinds);
    if (!search.Solve(heights, taps)) return {};
    return taps;
}
