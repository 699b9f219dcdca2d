/*
 * Turns a layout into columns and searches, depth first, the boards that whole matches can reach.
 * Run sets up the column weights, then Visit stores one verdict per board in memo. PerfectOrder
 * and SafeFirstTaps only read that memo, so they have to come after a finished search. A Searcher
 * serves a single Run, since its weights, memo and counters are filled but never reset.
 */
#include "tools/levelcheck/ClearSearch.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "Game/Tiles/TilesData.h"

// A column without tiles still gets its entry, so an index in the result is also the grid's x.
std::vector<TileColumn> ColumnsOf(const TilesData& layout) {
    const glm::ivec2 size = layout.GridSize();
    std::vector<TileColumn> columns(static_cast<std::size_t>(size.x));
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            if (layout.GetCell(x, y) != TileType::Empty) columns[static_cast<std::size_t>(x)].push_back(layout.GetCell(x, y));
    return columns;
}

namespace {

// A board is the number of tiles taken from the top of each column, packed into one number
// (mixed radix: column i counts in base height_i + 1).
class Searcher {
public:
    // Keeps a reference to the columns, which must outlive the Searcher. The capacity must be at
    // least 1: Visit reads the first tap of each match, and SearchClearing sees to that.
    Searcher(const std::vector<TileColumn>& columns, int capacity, std::size_t maxBoards)
        : columns(columns), capacity(capacity), maxBoards(maxBoards) {}

    ClearSearchResult Run() {
        ClearSearchResult result;
        for (const auto& column : columns) result.tiles += static_cast<int>(column.size());
        std::uint64_t place = 1;
        for (const auto& column : columns) {
            // Columns of 2 and 3 tiles get weights 1 and 3, so one tile taken from the first and
            // two from the second make key 1 + 2 * 3 = 7, out of 12 possible keys.
            weights.push_back(place);
            const std::uint64_t base = column.size() + 1;
            // Tested by division before multiplying, because a wrapped product would give
            // different boards the same key and mix up their verdicts.
            if (place > std::numeric_limits<std::uint64_t>::max() / base) {
                result.tooLarge = true;
                return result;
            }
            place *= base;
        }
        std::vector<int> taken(columns.size(), 0);
        const bool clearable = Visit(0, taken);
        result.tooLarge = stopped;
        // A stopped search leaves provisional false entries in memo, so its verdict is not used
        // and no order is built from it.
        result.clearable = clearable && !stopped;
        result.fewestTaps = result.clearable ? result.tiles : -1;
        result.boardsReached = memo.size();
        result.deadEnds = deadEnds;
        result.toDeadEnd = firstDeadEnd;
        if (result.clearable) {
            result.perfectOrder = PerfectOrder();
            result.safeFirstTaps = SafeFirstTaps();
        }
        return result;
    }

private:
    struct Move {
        std::vector<int> taps;
        std::uint64_t key;
    };

    TileType Top(const std::vector<int>& taken, std::size_t column) const {
        const auto& c = columns[column];
        return taken[column] < static_cast<int>(c.size()) ? c[static_cast<std::size_t>(taken[column])] : TileType::Empty;
    }

    // Every distinct board one match away, with the taps that make it.
    std::vector<Move> Moves(std::uint64_t key, std::vector<int>& taken) const {
        std::vector<Move> moves;
        std::vector<int> taps;
        std::vector<TileType> tried;  // Pick makes every match of a kind, from whichever columns
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TileType kind = Top(taken, c);
            if (kind == TileType::Empty || std::find(tried.begin(), tried.end(), kind) != tried.end()) continue;
            tried.push_back(kind);
            Pick(kind, key, taken, taps, moves);
        }
        return moves;
    }

    // Backtracks over every way to fill the tray with one kind; taken and taps are back as they
    // were on return. A column can give several tiles to one match when the tile uncovered is of
    // the same kind.
    void Pick(TileType kind, std::uint64_t key, std::vector<int>& taken, std::vector<int>& taps,
              std::vector<Move>& moves) const {
        if (static_cast<int>(taps.size()) == capacity) {
            // The order of taps does not change the board: with capacity 3, taps 0, 0, 1 and 0, 1,
            // 0 add up to the same key, and only the first sequence found is kept.
            if (std::none_of(moves.begin(), moves.end(), [&](const Move& m) { return m.key == key; }))
                moves.push_back({taps, key});
            return;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (Top(taken, c) != kind) continue;
            ++taken[c];
            taps.push_back(static_cast<int>(c));
            Pick(kind, key + weights[c], taken, taps, moves);
            taps.pop_back();
            --taken[c];
        }
    }

    // Tells whether the board can be cleared, judging each board once. taken and key must describe
    // the same board. The memo is asked before the limit is tested, so known boards still get
    // their answer when it is full.
    bool Visit(std::uint64_t key, std::vector<int>& taken) {
        if (auto it = memo.find(key); it != memo.end()) return it->second;
        if (memo.size() >= maxBoards) {
            stopped = true;
            return false;
        }
        bool empty = true;
        for (std::size_t c = 0; c < columns.size(); ++c) empty = empty && Top(taken, c) == TileType::Empty;
        if (empty) return memo[key] = true;
        memo[key] = false;  // a board is never its own descendant: every match removes tiles
        bool clearable = false;
        for (const Move& move : Moves(key, taken)) {
            // Read before the taps are counted, since afterwards another tile, or none, is on top.
            const TileType kind = Top(taken, static_cast<std::size_t>(move.taps[0]));
            for (int c : move.taps) ++taken[static_cast<std::size_t>(c)];
            path.push_back(kind);
            // Visit stands on the left of the || so that it runs even when a clearing match is
            // already known; skipping the rest would leave boards and dead ends uncounted.
            clearable = Visit(move.key, taken) || clearable;
            path.pop_back();
            for (int c : move.taps) --taken[static_cast<std::size_t>(c)];
            if (stopped) return false;
        }
        memo[key] = clearable;
        if (!clearable) {
            // Children are judged before their parent, so the first dead end found is a board with
            // no match left at all.
            if (deadEnds == 0) firstDeadEnd = path;
            ++deadEnds;
        }
        return clearable;
    }

    // Every column of a whole match that leaves a clearable board holds that match's kind on top, so any of
    // them can be the match's first tap, and the match's other taps follow in some order.
    std::vector<int> SafeFirstTaps() const {
        std::vector<int> taken(columns.size(), 0);
        std::vector<bool> safe(columns.size(), false);
        for (const Move& move : Moves(0, taken)) {
            auto it = memo.find(move.key);
            if (it == memo.end() || !it->second) continue;
            for (int c : move.taps) safe[static_cast<std::size_t>(c)] = true;
        }
        std::vector<int> columnsOut;
        for (std::size_t c = 0; c < safe.size(); ++c)
            if (safe[c]) columnsOut.push_back(static_cast<int>(c));
        return columnsOut;
    }

    // Follows clearable boards from the start to the empty one.
    std::vector<int> PerfectOrder() const {
        // Needs a clearable start. Every clearable board with tiles has a match leading to another
        // clearable one, so the first such match is taken without backtracking, and the loop ends
        // at the empty board, which has no moves.
        std::vector<int> order;
        std::vector<int> taken(columns.size(), 0);
        std::uint64_t key = 0;
        for (bool more = true; more;) {
            more = false;
            for (const Move& move : Moves(key, taken)) {
                auto it = memo.find(move.key);
                if (it == memo.end() || !it->second) continue;
                for (int c : move.taps) {
                    ++taken[static_cast<std::size_t>(c)];
                    order.push_back(c);
                }
                // The key moves on together with taken, as Moves relies on both naming the same
                // board.
                key = move.key;
                more = true;
                break;
            }
        }
        return order;
    }

    const std::vector<TileColumn>& columns;
    const int capacity;
    const std::size_t maxBoards;
    std::vector<std::uint64_t> weights;
    std::unordered_map<std::uint64_t, bool> memo;
    // The kinds matched from the start to the board being visited; pushed and popped around each
    // recursive Visit.
    std::vector<TileType> path;
    std::vector<TileType> firstDeadEnd;
    std::size_t deadEnds = 0;
    bool stopped = false;
};

}  // namespace

ClearSearchResult SearchClearing(const std::vector<TileColumn>& columns, int capacity, std::size_t maxBoards) {
    if (capacity < 1) capacity = 1;
    return Searcher(columns, capacity, maxBoards).Run();
}
