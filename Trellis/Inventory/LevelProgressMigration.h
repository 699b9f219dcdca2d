#pragma once
// LevelProgressMigration: keeps a player's stored level progress meaningful when the level series is
// laid out anew (more levels, other days, changed boards).
//
// With the last completed index the inventory stores the id of the series it counts in
// ("zadnjo_nivo_serija"; progress stored before ids existed counts in the series "" ). When the game
// starts with a series of another id, or the stored index lies beyond the series, the progress
// continues here:
//   - from an earlier series the new one names (LevelSeries::EarlierSeries, with its level count): at the
//     same share of the series: having completed c of the earlier series' n levels, the player is at
//     position p = c * count / n (rounded down) of the new one, and continues at the first level of the
//     day that holds p;
//   - from a series it does not name, or beyond the end of this one: at the first level of the day that
//     holds the next position (the last day at most).
// A player who had completed any level never goes back to the first level: where the rule above gives
// it, they continue at p (at least the second level) instead.
// A series with neither a SeriesId nor EarlierSeries keeps the plain rule (the stored index is taken as
// it is, and wraps). Nothing else changes: the level number shown, the unlocked items and the money stay as they are.
// The moved index and the series id are written in one transaction.
#include <string>

namespace Engine {
class Object;
}

namespace Marlow::Trellis::Levels {
class LevelSeries;
}

namespace Marlow::Trellis::Inventory {

class LevelProgressMigration {
public:
    LevelProgressMigration() = delete;

    // The last completed index to store for progress `lastCompleted` counted in `storedSeriesId` (-1:
    // nothing completed, which stays so). `how`, when given, receives how it was decided.
    static int ContinueAt(Levels::LevelSeries& series, const std::string& storedSeriesId, int lastCompleted,
                          std::string* how = nullptr);

    // The series id stored with the progress ("" when there is none; a damaged one is kept aside).
    static std::string StoredSeriesId(const Engine::Object* context);

    // Moves the stored progress into the series when it counts in another one or beyond its end, logging
    // where it continues; does nothing when the progress belongs to the series (or there is none).
    static void Migrate(Levels::LevelSeries* series, const Engine::Object* context);

    // Part of a level completion's save: records that the stored index counts in this series.
    static void RecordSeries(const Levels::LevelSeries* series, const Engine::Object* context);
};

}  // namespace Marlow::Trellis::Inventory
