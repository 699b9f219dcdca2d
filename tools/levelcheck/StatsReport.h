#pragma once
// StatsReport: the table `levelcheck --stats` prints, one row per level, then a summary line.
#include <ostream>
#include <vector>

#include "tools/levelcheck/ContentChecker.h"

void PrintStats(const std::vector<LevelStats>& levels, std::ostream& out);
