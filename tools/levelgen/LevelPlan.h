#pragma once
// LevelPlan: what each level of the series is made of, and the gentle curve that sets it: the first
// levels have two kinds, three columns and shallow stacks, and every hint names the kind to collect;
// each day adds columns, depth and tool kinds, and the hints thin out to the first ones.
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

std::vector<LevelPlan> PlanSeries();
