#pragma once
// EarlierLevelSeries: a layout a level series had before, named in the series that replaced it, so that
// progress stored under the earlier layout can be carried over (Inventory/LevelProgressMigration.h).
//
//   "EarlierSeries": [{"SeriesId": "", "LevelCount": 42}]
//
// The first shipped layout had no id: progress stored without one counts in the SeriesId "".
#include <string>

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Levels {

struct EarlierLevelSeries {
    // Far beyond any series; a count outside 1 to this is refused when the series loads.
    static constexpr int MaxLevelCount = 1'000'000;

    std::string SeriesId;
    int LevelCount = 0;

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Levels
