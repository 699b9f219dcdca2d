/*
 * Carries stored level progress over when the level series changes. Migrate reads the stored index
 * and series id, lets ContinueAt work out the new index, and writes index and id together.
 * ContinueAt touches no preferences, while StoredSeriesId may delete a damaged id as it reads.
 * RecordSeries updates the id alone, so the index has to be stored by its caller.
 */
#include "Trellis/Inventory/LevelProgressMigration.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Trellis/Inventory/InventorySettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "engine/core/Log.h"
#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"

namespace Marlow::Trellis::Inventory {

namespace {

// Longer than any id we name a series with; a longer stored value is damaged.
constexpr std::size_t MaxSeriesIdLength = 200;

std::string Named(const std::string& seriesId) {
    return seriesId.empty() ? "the first series" : "series '" + seriesId + "'";
}

}  // namespace

int LevelProgressMigration::ContinueAt(Levels::LevelSeries& series, const std::string& storedSeriesId,
                                       int lastCompleted, std::string* how) {
    const int count = series.LevelCount();
    // A series that names no layout keeps the plain rule: the index is taken as it is (and wraps).
    if (lastCompleted < 0 || count == 0 || (series.SeriesId.empty() && series.EarlierSeries.empty()))
        return lastCompleted;
    const bool sameSeries = storedSeriesId == series.SeriesId;
    if (sameSeries && lastCompleted < count) return lastCompleted;

    // The index counts from 0, so one more than it is both the number of completed levels and the
    // index of the next one.
    const int completed = lastCompleted + 1;
    int position = 0;  // where the player is in this series: the next level by the old count
    const Levels::EarlierLevelSeries* earlier = sameSeries ? nullptr : series.FindEarlierSeries(storedSeriesId);
    // Guards the division below against a zero count.
    if (earlier && earlier->LevelCount < 1) earlier = nullptr;  // read as at least 1; made in code, maybe not
    if (earlier) {
        // Capped so that the share never exceeds the whole, and 64-bit because the product of two
        // level counts can exceed an int. With 10 of 42 levels completed and 60 in the new series,
        // 10 * 60 / 42 gives position 14.
        const std::int64_t done = std::min(completed, earlier->LevelCount);
        position = static_cast<int>(done * count / earlier->LevelCount);
    } else {
        position = completed;
    }
    // A share of the whole gives exactly count, one past the last level, and an index beyond the
    // end gives more; both land on the last level, whose day is then used.
    position = std::clamp(position, 0, count - 1);
    const int day = series.GetDayIndex(position);
    int next = series.GetGlobalLevelIndex(day, 0);
    std::string rule = "the first level of day " + std::to_string(day + 1);
    // Position 2 in a first day of three levels would give level 0, so 2 is kept; position 0
    // becomes 1. A series of one level has no second level to offer and stays at 0.
    if (next == 0 && count > 1) {
        next = std::max(position, 1);
        rule = "not the first level again";
    }
    if (how)
        *how = std::string(earlier      ? "the same share of the series"
                           : sameSeries ? "beyond the series' end"
                                        : "a series it does not name") +
               ": level " + std::to_string(next + 1) + " (" + rule + ")";
    // Callers store the last completed index, which is one before the level to play next.
    return next - 1;
}

std::string LevelProgressMigration::StoredSeriesId(const Engine::Object* context) {
    const std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(InventorySettings::KeyLevelSeriesId);
    if (!stored) return {};
    const auto* text = std::get_if<std::string>(&*stored);
    if (text && text->size() <= MaxSeriesIdLength) return *text;
    const std::string problem =
        text ? "longer than " + std::to_string(MaxSeriesIdLength) + " characters"
             : std::string("not a series id (it holds ") + Engine::DamagedPref::KindName(*stored) + ")";
    // Covers both the backup and the deletion, so they are saved as one change.
    Engine::PrefsTransaction save("damaged series id kept aside");
    Engine::DamagedPref::Keep(InventorySettings::KeyLevelSeriesId, problem, "the first series", context);
    Engine::Prefs::DeleteKey(InventorySettings::KeyLevelSeriesId);
    // The empty id is also a real one, that of the first layout, so progress with a damaged id is
    // treated as counted there.
    return {};
}

void LevelProgressMigration::Migrate(Levels::LevelSeries* series, const Engine::Object* context) {
    if (!series) return;
    const int lastCompleted = Engine::Prefs::GetInt(InventorySettings::KeyLastCompletedLevelIndex, -1);
    if (lastCompleted < 0) return;
    const std::string storedId = StoredSeriesId(context);
    std::string how;
    const int moved = ContinueAt(*series, storedId, lastCompleted, &how);
    // An unchanged index is still written when the id differs, so that the next start finds the
    // progress in this series.
    if (moved == lastCompleted && storedId == series->SeriesId) return;
    // The index and the series it counts in say one thing: they change together.
    Engine::PrefsTransaction save("level progress carried over to the level series");
    Engine::Prefs::SetInt(InventorySettings::KeyLastCompletedLevelIndex, moved);
    Engine::Prefs::SetString(InventorySettings::KeyLevelSeriesId, series->SeriesId);
    // ContinueAt leaves the explanation empty when it returns the index unchanged early, hence the
    // fallback text.
    Engine::Log::Info("The stored level progress (level " + std::to_string(lastCompleted + 1) + " of " +
                          Named(storedId) + " completed) continues in " + Named(series->SeriesId) + " of " +
                          std::to_string(series->LevelCount()) + " levels, by " +
                          (how.empty() ? "the same level" : how) + ".",
                      context);
}

void LevelProgressMigration::RecordSeries(const Levels::LevelSeries* series, const Engine::Object* context) {
    if (!series || StoredSeriesId(context) == series->SeriesId) return;
    Engine::Prefs::SetString(InventorySettings::KeyLevelSeriesId, series->SeriesId);
}

}  // namespace Marlow::Trellis::Inventory
