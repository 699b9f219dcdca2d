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

// One board on the search's path: which kind it is trying a tray of, and which tray of that kind.
struct Frame {
    std::size_t kind = 0;
    bool kindStarted = false;
    bool applied = false;   // `take` has been taken from the heights
    std::vector<int> runs;  // per column, how many of the kind show in a run from the top
    std::vector<int> take;  // the tray being tried: how many tiles each column gives
};

class TraySearch {
public:
    TraySearch(const MatchPlanner::Board& board, std::size_t capacity, std::vector<TileType> kinds,
           const MatchPlanner::Budget& budget)
        : board(board), capacity(static_cast<int>(capacity)), kinds(std::move(kinds)), budget(budget),
          columns(board.size()) {
        // A remembered board: its heights and the hash set's node; a stack frame: three vectors of heights.
        deadCost = columns * sizeof(int) + 64;
        frameCost = 2 * columns * sizeof(int) + sizeof(Frame);
    }

    MatchPlanner::Result Run(Heights heights) {
        MatchPlanner::Result result;
        if (Empty(heights)) {
            result.outcome = MatchPlanner::Outcome::Cleared;
            return result;
        }
        std::vector<Frame> stack(1);
        std::vector<int> taps;
        while (!stack.empty()) {
            if (OverBudget(stack.size())) {
                result.outcome = MatchPlanner::Outcome::BeyondBudget;
                result.statesSeen = statesSeen;
                return result;
            }
            Frame& frame = stack.back();
            if (frame.applied) {
                Undo(frame, heights, taps);
                frame.applied = false;
            }
            if (!NextTray(frame, heights)) {
                dead.insert(heights);
                stack.pop_back();
                continue;
            }
            Apply(frame, heights, taps);
            frame.applied = true;
            ++statesSeen;
            if (Empty(heights)) {
                result.outcome = MatchPlanner::Outcome::Cleared;
                result.taps = std::move(taps);
                result.statesSeen = statesSeen;
                return result;
            }
            steps += columns;
            if (dead.count(heights)) continue;
            stack.emplace_back();
        }
        result.statesSeen = statesSeen;
        return result;
    }

private:
    static bool Empty(const Heights& heights) {
        return std::all_of(heights.begin(), heights.end(), [](int h) { return h == 0; });
    }

    bool OverBudget(std::size_t depth) const {
        return steps > budget.steps || dead.size() * deadCost + depth * frameCost > budget.memoryBytes;
    }

    // Moves the frame on to its next tray: the next way of taking `capacity` tiles of its kind, or the
    // first way of the next kind that has enough on top. False when every tray was tried.
    bool NextTray(Frame& frame, const Heights& heights) {
        while (frame.kind < kinds.size()) {
            if (!frame.kindStarted) {
                frame.kindStarted = true;
                if (StartKind(frame, heights)) return true;
            } else if (NextTake(frame)) {
                return true;
            }
            ++frame.kind;
            frame.kindStarted = false;
        }
        return false;
    }

    // The first tray of the frame's kind: as many as each column gives, from the first column on.
    bool StartKind(Frame& frame, const Heights& heights) {
        const TileType kind = kinds[frame.kind];
        frame.runs.assign(columns, 0);
        int available = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            int h = heights[c];
            while (h > 0 && board[c][static_cast<std::size_t>(h - 1)] == kind) {
                ++frame.runs[c];
                --h;
            }
            available += frame.runs[c];
            steps += 1 + static_cast<std::uint64_t>(frame.runs[c]);
        }
        if (available < capacity) return false;
        frame.take.assign(columns, 0);
        Fill(frame, 0, capacity);
        return true;
    }

    // Gives `left` tiles greedily from column `from` on.
    void Fill(Frame& frame, std::size_t from, int left) {
        for (std::size_t c = from; c < columns; ++c) {
            frame.take[c] = std::min(frame.runs[c], left);
            left -= frame.take[c];
        }
    }

    // The next tray in the order a depth-first choice of "how many from this column" makes: the last
    // column that can give one fewer does, and the columns after it give the rest greedily.
    bool NextTake(Frame& frame) {
        int after = 0;     // tiles the columns after c give now
        int roomAfter = 0; // tiles the columns after c could give
        for (std::size_t c = columns; c-- > 0;) {
            steps += 1;
            if (frame.take[c] > 0 && roomAfter >= after + 1) {
                --frame.take[c];
                Fill(frame, c + 1, after + 1);
                return true;
            }
            after += frame.take[c];
            roomAfter += frame.runs[c];
        }
        return false;
    }

    void Apply(const Frame& frame, Heights& heights, std::vector<int>& taps) {
        for (std::size_t c = 0; c < columns; ++c) {
            for (int i = 0; i < frame.take[c]; ++i) taps.push_back(static_cast<int>(c));
            heights[c] -= frame.take[c];
        }
    }

    void Undo(const Frame& frame, Heights& heights, std::vector<int>& taps) {
        for (std::size_t c = 0; c < columns; ++c) heights[c] += frame.take[c];
        taps.resize(taps.size() - static_cast<std::size_t>(capacity));
    }

    const MatchPlanner::Board& board;
    int capacity;
    std::vector<TileType> kinds;
    MatchPlanner::Budget budget;
    std::size_t columns;
    std::size_t deadCost = 0;
    std::size_t frameCost = 0;
    std::uint64_t steps = 0;
    std::size_t statesSeen = 0;
    std::unordered_set<Heights, HeightsHash> dead;
};

std::size_t TileCount(const MatchPlanner::Board& board) {
    std::size_t tiles = 0;
    for (const auto& column : board) tiles += column.size();
    return tiles;
}

}  // namespace

MatchPlanner::Result MatchPlanner::Search(const Board& board, std::size_t capacity,
                                          const std::vector<TileType>& preferred, const Budget& budget) {
    if (capacity == 0) return {};
    std::vector<TileType> kinds;
    for (TileType kind : preferred)
        if (kind != TileType::Empty && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    for (const auto& column : board)
        for (TileType kind : column)
            if (kind != TileType::Empty && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);

    Heights heights;
    for (const auto& column : board) heights.push_back(static_cast<int>(column.size()));
    return TraySearch(board, capacity, std::move(kinds), budget).Run(std::move(heights));
}

MatchPlanner::Result MatchPlanner::Search(const Board& board, std::size_t capacity,
                                          const std::vector<TileType>& preferred) {
    return Search(board, capacity, preferred, Budget{});
}

std::vector<int> MatchPlanner::Plan(const Board& board, std::size_t capacity, const std::vector<TileType>& preferred) {
    Result result = Search(board, capacity, preferred);
    return result.outcome == Outcome::Cleared ? std::move(result.taps) : std::vector<int>{};
}

std::vector<int> MatchPlanner::MixedTray(const Board& board, std::size_t capacity) {
    if (capacity < 2 || TileCount(board) < capacity) return {};
    std::vector<int> taps;
    std::vector<std::size_t> heights;
    for (const auto& column : board) heights.push_back(column.size());
    auto take = [&](std::size_t c) {
        taps.push_back(static_cast<int>(c));
        --heights[c];
    };
    // Two columns with different tops make a mixed tray in two taps.
    std::size_t first = board.size();
    for (std::size_t c = 0; c < board.size(); ++c) {
        if (board[c].empty()) continue;
        if (first == board.size()) {
            first = c;
        } else if (board[c].back() != board[first].back()) {
            take(first);
            take(c);
            break;
        }
    }
    if (first == board.size()) return {};
    if (taps.empty()) {
        // Every top is one kind: dig down the column whose first other kind is nearest its top.
        const TileType top = board[first].back();
        std::size_t best = board.size(), bestDepth = capacity;
        for (std::size_t c = 0; c < board.size(); ++c)
            for (std::size_t depth = 0; depth < board[c].size() && depth < bestDepth; ++depth)
                if (board[c][board[c].size() - 1 - depth] != top) {
                    best = c;
                    bestDepth = depth;
                }
        if (best == board.size()) return {};
        for (std::size_t i = 0; i <= bestDepth; ++i) take(best);
    }
    // The rest of the tray from wherever tiles are left; the tray is mixed already.
    for (std::size_t c = 0; c < board.size() && taps.size() < capacity; ++c)
        while (heights[c] > 0 && taps.size() < capacity) take(c);
    return taps;
}

std::string MatchPlanner::DescribeBeyondBudget(const Board& board, const Budget& budget) {
    return "a board of " + std::to_string(board.size()) + " columns and " + std::to_string(TileCount(board)) +
           " tiles is beyond the planner's budget (" + std::to_string(budget.steps) + " steps, " +
           std::to_string(budget.memoryBytes >> 20) + " MB)";
}

std::string MatchPlanner::DescribeBeyondBudget(const Board& board) { return DescribeBeyondBudget(board, Budget{}); }
