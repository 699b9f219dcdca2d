#pragma once
// ScorePlot: a small PNG of each level's difficulty score (Difficulty.h) against its level number, for
// looking at a series' curve: one dot per level joined by a line, days as alternating bands, a day's
// first level ringed in green and its last in red, the score axis marked every 5.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelcheck/ContentChecker.h"

// False with `error` saying why when the file cannot be written.
bool WriteScorePlot(const std::vector<LevelStats>& levels, const std::filesystem::path& file, std::string& error);
