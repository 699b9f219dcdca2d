/*
 * Reads a series of days and translates between a level's global index and its place in a day.
 * Lookups by level or by global index use a flattened list built once, while Locate and the
 * day-based lookups walk Days itself. The two agree only while the levels in Days stay as they
 * were at the first GetLevels call, so Read has to come before it.
 */
#include "Trellis/Levels/LevelSeries.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Levels {

// A level that does not load (a missing file, a damaged one) is left out with an error naming it, so one
// bad file does not stop the series: the others are played in their order.
void LevelSeries::Read(const Engine::JsonReader& json) {
    json.Get("SeriesId", SeriesId);
    json.Get("EarlierSeries", EarlierSeries);
    json.Get("Days", Days);
    for (std::size_t d = 0; d < Days.size(); ++d) {
        std::vector<Engine::Ref<Level>>& levels = Days[d].Levels;
        std::vector<Engine::Ref<Level>> loaded;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // Loaded levels are kept in file order and close the gaps: if the second of three is
            // missing, the third moves to index 1 and global indexes after it shift too.
            if (levels[l]) {
                loaded.push_back(levels[l]);
                continue;
            }
            // The null reference cannot name its file, so the path is taken from the JSON. The
            // index l still matches the file, because the list is replaced only after the loop.
            const Engine::JsonReader entry = json.Field("Days").Element(d).Field("Levels").Element(l);
            const std::string name = entry.Json().is_string() ? "'" + entry.Json().get<std::string>() + "'" : "(no path)";
            Engine::Log::Error("The level series '" + json.File() + "': the level " + name + " at " + entry.Pointer() +
                               " could not be loaded; the series goes on without it.");
        }
        levels = std::move(loaded);
    }
}

void EarlierLevelSeries::Read(const Engine::JsonReader& json) {
    json.Get("SeriesId", SeriesId);
    // The count is mandatory here, unlike SeriesId, whose absence is not checked.
    if (!json.Get("LevelCount", LevelCount)) json.FailWith("an earlier series needs its \"LevelCount\"");
    if (LevelCount < 1 || LevelCount > MaxLevelCount)
        json.Field("LevelCount").FailWith(std::to_string(LevelCount) + " is not a level count from 1 to " +
                                          std::to_string(MaxLevelCount));
}

const EarlierLevelSeries* LevelSeries::FindEarlierSeries(const std::string& seriesId) const {
    for (const EarlierLevelSeries& earlier : EarlierSeries)
        if (earlier.SeriesId == seriesId) return &earlier;
    return nullptr;
}

const std::vector<Engine::Ref<Level>>& LevelSeries::GetLevels() {
    // A flag is tested rather than an empty list, so a series without levels is not walked again
    // on each call.
    if (!flattened) {
        flattened = true;
        for (const auto& day : Days) flattenedLevels.insert(flattenedLevels.end(), day.Levels.begin(), day.Levels.end());
    }
    return flattenedLevels;
}

Level* LevelSeries::GetLevel(int globalLevelIndex) {
    const auto& levels = GetLevels();
    if (globalLevelIndex < 0 || globalLevelIndex >= static_cast<int>(levels.size()))
        throw Engine::ArgumentError("globalLevelIndex", "Level index " + std::to_string(globalLevelIndex) +
                                                            " is outside the series of " +
                                                            std::to_string(levels.size()) + " levels.");
    return levels[globalLevelIndex].Get();
}

Level* LevelSeries::GetLevel(int dayIndex, int levelIndex) {
    // The tests run left to right, so Days[dayIndex] is reached only once dayIndex is known to be
    // in range.
    if (dayIndex < 0 || dayIndex >= static_cast<int>(Days.size()) || levelIndex < 0 ||
        levelIndex >= static_cast<int>(Days[dayIndex].Levels.size()))
        throw Engine::ArgumentError("levelIndex", "No level " + std::to_string(levelIndex) + " in day " +
                                                      std::to_string(dayIndex) + ".");
    return Days[dayIndex].Levels[levelIndex].Get();
}

void LevelSeries::Locate(int g, int& day, int& inDay) const {
    int sum = 0;
    for (std::size_t d = 0; d < Days.size(); ++d) {
        const int count = static_cast<int>(Days[d].Levels.size());
        // With days of 3 and 2 levels, g = 4 fails 4 < 3, sum becomes 3, and 4 < 5 gives day 1,
        // index 1. An empty day adds nothing to sum and is passed over.
        if (g < sum + count) {
            day = static_cast<int>(d);
            inDay = g - sum;
            return;
        }
        sum += count;
    }
    day = 0;
    inDay = 0;
}

LevelDay& LevelSeries::GetDay(int globalLevelIndex) {
    // Locate reports day 0 even when there are no days, so an empty series must be refused before
    // Days is indexed.
    if (Days.empty()) throw Engine::InvalidOperationError("The level series has no days.");
    return Days[GetDayIndex(globalLevelIndex)];
}

int LevelSeries::GetDayIndex(int globalLevelIndex) const {
    int day = 0, inDay = 0;
    Locate(globalLevelIndex, day, inDay);
    return day;
}

int LevelSeries::GetLevelIndexInDay(int globalLevelIndex) const {
    int day = 0, inDay = 0;
    Locate(globalLevelIndex, day, inDay);
    return inDay;
}

// Adds the sizes of the days before this one: after a day of 3 levels, day 1 and level 1 give 4.
// The level is not checked against the size of its day.
int LevelSeries::GetGlobalLevelIndex(int day, int level) const {
    int sum = level;
    for (int d = 0; d < day && d < static_cast<int>(Days.size()); ++d) sum += static_cast<int>(Days[d].Levels.size());
    return sum;
}

int LevelSeries::GetGlobalLevelIndex(const Level* level) {
    const auto& levels = GetLevels();
    // Compares pointers, not contents; a level listed twice is found at its first position.
    auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.Get() == level; });
    return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

int LevelSeries::GetGlobalNextLevelIndex(int globalLevelIndex) {
    const int count = LevelCount();
    if (count == 0) throw Engine::InvalidOperationError("The level series has no levels.");
    // With 5 levels, index 4 gives 5 % 5 = 0, the wrap to the start. Adding count again handles
    // negative remainders: -3 gives -2, then 3.
    return ((globalLevelIndex + 1) % count + count) % count;
}

int LevelSeries::GetGlobalNextLevelIndex(const Level* level) {
    const int index = GetGlobalLevelIndex(level);
    // A level that is not in the series leads to index 0, without the exception for an empty
    // series.
    return index < 0 ? 0 : GetGlobalNextLevelIndex(index);
}

}  // namespace Marlow::Trellis::Levels
