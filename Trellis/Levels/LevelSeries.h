#pragma once
// LevelSeries: every level of the game, grouped into days. A level is known by its global index, its
// position when the days are laid end to end; play wraps from the last level to the first.
//
// `SeriesId` names this layout of the series: the inventory stores it with the player's progress, and
// when the layout changes (a new id), progress stored under one of the `EarlierSeries` is carried over to
// a sensible level of this one (Inventory/LevelProgressMigration.h). Both are optional.
#include <string>
#include <vector>

#include "Trellis/Levels/EarlierLevelSeries.h"
#include "Trellis/Levels/LevelDay.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Trellis::Levels {

class LevelSeries : public Engine::DataAsset {
public:
    std::vector<LevelDay> Days;
    std::string SeriesId;
    std::vector<EarlierLevelSeries> EarlierSeries;

    // The earlier layout of this id, or null when the series names none.
    const EarlierLevelSeries* FindEarlierSeries(const std::string& seriesId) const;

    // Built on the first call and kept: later changes to Days do not move global indexes.
    const std::vector<Engine::Ref<Level>>& GetLevels();
    Level* GetLevel(int globalLevelIndex);
    Level* GetLevel(int dayIndex, int levelIndex);
    LevelDay& GetDay(int globalLevelIndex);
    int GetDayIndex(int globalLevelIndex) const;
    int GetLevelIndexInDay(int globalLevelIndex) const;
    int GetGlobalLevelIndex(int day, int level) const;
    int GetGlobalLevelIndex(const Level* level);
    int GetGlobalNextLevelIndex(int globalLevelIndex);
    int GetGlobalNextLevelIndex(const Level* level);
    int LevelCount() { return static_cast<int>(GetLevels().size()); }

    void Read(const Engine::JsonReader& json) override;

private:
    // The day holding g and g's index in it; day 0 and index 0 when g is beyond every day.
    void Locate(int g, int& day, int& inDay) const;

    std::vector<Engine::Ref<Level>> flattenedLevels;
    bool flattened = false;
};

}  // namespace Marlow::Trellis::Levels
