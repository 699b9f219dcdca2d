#pragma once
// LevelPlan: what each level of a series is made of. A series plan is a JSON file (the shipped series'
// is GleamSeries.plan.json beside this file): its levels day by day, each with its columns, tool kinds,
// doubled kinds, hints, girl and reward, and the seed that picks the layouts.
//
//   {"type": "SeriesPlan", "seed": 0, "seriesId": "GleamSeries-2",
//    "earlierSeries": [{"seriesId": "", "levelCount": 42}],
//    "days": [{"levels": [{"columns": 3, "kinds": ["Wax", "Lipstick"], "doubledKinds": 0, "hints": 2,
//                          "girl": "Ava", "reward": "Mira"}, ...]}, ...]}
//
// "reward" is optional, and so are:
//   "rows": N        no column is stacked higher than N tiles (the board then has at most N rows)
//   "teaches": KIND  the level introduces this kind: its first match is of it, its three tiles on top
//                    of three different columns, and the first hint names it
//   "pick": "easiest" | "hardest"   of the first sound layouts the seeds give, the one whose difficulty
//                    score (tools/levelcheck/Difficulty.h) is lowest or highest; by default the first
// Every number is range-checked; a plan that breaks a rule is refused whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Tiles/TileType.h"

struct LevelPlan {
    int index = 0;  // global, from 0
    int day = 0;    // from 0
    int levelInDay = 0;
    int columns = 0;
    std::vector<TileType> kinds;
    int doubledKinds = 0;  // how many of the kinds (the first ones) get a second set of three tiles
    int hints = 0;         // how many matches, from the first, the hints name
    std::string girl;      // "Ava"
    std::string reward;    // the girl this level unlocks, or empty
    int rows = 0;          // the highest a column may be stacked; 0: no limit
    TileType teaches = TileType::Empty;  // the kind this level introduces, or Empty
    enum class Pick { First, Easiest, Hardest } pick = Pick::First;

    int Tiles() const { return 3 * (static_cast<int>(kinds.size()) + doubledKinds); }
};

// A layout the series had before, whose stored progress the game carries over (LevelSeries.h).
struct EarlierSeriesPlan {
    std::string seriesId;  // "" for the first layout, which had none
    int levelCount = 0;
};

struct SeriesPlan {
    std::uint64_t seed = 0;  // 0 gives the shipped layouts
    std::string seriesId;    // names this layout; optional
    std::vector<EarlierSeriesPlan> earlierSeries;
    std::vector<LevelPlan> levels;
};

inline constexpr int MaxPlanColumns = 10;
inline constexpr int MaxPlanRows = 30;
inline constexpr int MaxEarlierLevelCount = 1'000'000;
inline constexpr int MaxPlanDays = 1000;
inline constexpr int MaxPlanLevelsPerDay = 100;

// The plan in the file; false with `error` naming the file and what is wrong when it is not a sound plan.
bool ReadSeriesPlan(const std::filesystem::path& file, SeriesPlan& plan, std::string& error);
// The same from the file's text; `name` is the file's name in the error.
bool ParseSeriesPlan(const std::string& text, const std::string& name, SeriesPlan& plan, std::string& error);
