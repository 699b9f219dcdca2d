#pragma once
// LevelPlan: what each level of a series is made of. A series plan is a JSON file (the shipped series'
// is GleamSeries.plan.json beside this file): its levels day by day, each with its columns, tool kinds,
// doubled kinds, hints, girl and reward, and the seed that picks the layouts.
//
//   {"type": "SeriesPlan", "seed": 0,
//    "days": [{"levels": [{"columns": 3, "kinds": ["Wax", "Lipstick"], "doubledKinds": 0, "hints": 2,
//                          "girl": "Ava", "reward": "Mira"}, ...]}, ...]}
//
// "reward" is optional. Every number is range-checked; a plan that breaks a rule is refused whole.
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
};

struct SeriesPlan {
    std::uint64_t seed = 0;  // 0 gives the shipped layouts
    std::vector<LevelPlan> levels;
};

inline constexpr int MaxPlanColumns = 10;
inline constexpr int MaxPlanDays = 1000;
inline constexpr int MaxPlanLevelsPerDay = 100;

// The plan in the file; false with `error` naming the file and what is wrong when it is not a sound plan.
bool ReadSeriesPlan(const std::filesystem::path& file, SeriesPlan& plan, std::string& error);
// The same from the file's text; `name` is the file's name in the error.
bool ParseSeriesPlan(const std::string& text, const std::string& name, SeriesPlan& plan, std::string& error);
