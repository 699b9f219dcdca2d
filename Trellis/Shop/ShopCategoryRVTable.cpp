/*
 * Holds one video flag and change time per category in memory and mirrors them to a single
 * preference string. Lookups go through GetEntryForKey, which creates and saves missing entries,
 * so even a read can write. SetWatchRV changes a flag, may release another category, then saves
 * the whole table. Loading accepts the stored text only if each entry passes its checks; otherwise
 * it starts empty.
 */
#include "Trellis/Shop/ShopCategoryRVTable.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Trellis/Shop/ShopCategory.h"
#include "engine/device/DateTime.h"
#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/Prefs.h"

namespace Marlow::Trellis::Shop {

namespace {

using Json = nlohmann::ordered_json;

// Returns nothing when the value is a sound entry, else the end of a sentence that Parse begins
// with the entry's name. The entry is filled only after all checks pass.
std::optional<std::string> EntryProblem(const Json& value, RVEntry& entry) {
    if (!value.is_object()) return "is " + std::string(value.type_name()) + ", not an object";
    const auto watch = value.find("WatchRv");
    if (watch == value.end() || !watch->is_boolean()) return "has no \"WatchRv\" of true or false";
    const auto ticks = value.find("LastUpdatedTicks");
    if (ticks == value.end() || !(ticks->is_number_integer()))
        return "has no \"LastUpdatedTicks\" as a whole number";
    // A negative time, or one past the calendar, was not written by a clock.
    const bool inRange = ticks->is_number_unsigned()
                             ? ticks->get<std::uint64_t>() <= static_cast<std::uint64_t>(Engine::DateTime::MaxTicks)
                             : ticks->get<std::int64_t>() >= Engine::DateTime::MinTicks;
    if (!inRange) return "has a \"LastUpdatedTicks\" outside the calendar";
    entry.WatchRv = watch->get<bool>();
    // The range check above makes this conversion lossless; an unsigned number too large for 64
    // signed bits has already been refused.
    entry.LastUpdatedTicks = ticks->get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

std::string ShopCategoryRVTable::GetCategoryName(const ShopCategory& category) { return category.GetName() + "_rv"; }

RVEntry* ShopCategoryRVTable::Find(const std::string& key) {
    for (auto& [name, entry] : entries)
        if (name == key) return &entry;
    return nullptr;
}

// LoadRVTable clears the entries, so a reference from here must not be kept across a reload.
RVEntry& ShopCategoryRVTable::GetEntryForKey(const std::string& key) {
    if (RVEntry* found = Find(key)) return *found;
    entries.emplace_back(key, RVEntry{});
    SaveRVTable();
    return entries.back().second;
}

bool ShopCategoryRVTable::GetWatchRV(const ShopCategory& category) {
    return GetEntryForKey(GetCategoryName(category)).WatchRv;
}

void ShopCategoryRVTable::SetWatchRV(const ShopCategory& category, bool watchRv) {
    const std::string key = GetCategoryName(category);
    // Creating the entry before the loop leaves the reference valid, since nothing below adds or
    // removes entries.
    RVEntry& entry = GetEntryForKey(key);
    const std::int64_t now = Engine::DateTime::Now().Ticks();
    entry.WatchRv = watchRv;
    entry.LastUpdatedTicks = now;

    // The category being set is left out of the search, so it is not the one released. With no
    // other category, oldest stays null and nothing is released, although othersWatch is still
    // true.
    RVEntry* oldest = nullptr;
    std::int64_t oldestTicks = std::numeric_limits<std::int64_t>::max();
    bool othersWatch = true;
    for (auto& [name, other] : entries) {
        if (name == key) continue;
        if (other.LastUpdatedTicks < oldestTicks) {
            oldestTicks = other.LastUpdatedTicks;
            oldest = &other;
        }
        othersWatch = othersWatch && other.WatchRv;
    }
    // Every other category asks for a video: the one set longest ago goes back to money.
    if (oldest && othersWatch) {
        oldest->WatchRv = false;
        // One tick later than the category just set, so the released one ranks as newer. With A
        // asking since 100 and B since 200, setting C at 300 returns A to money at 301; B is then
        // the oldest.
        oldest->LastUpdatedTicks = now + 1;
    }
    SaveRVTable();
}

std::string ShopCategoryRVTable::Write(const Entries& entries) {
    Json table = Json::object();
    for (const auto& [name, entry] : entries)
        table[name] = Json{{"WatchRv", entry.WatchRv}, {"LastUpdatedTicks", entry.LastUpdatedTicks}};
    // A name that is not UTF-8 (an odd file name) is written with replacement characters, not dropped.
    return table.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ShopCategoryRVTable::Entries> ShopCategoryRVTable::Parse(const std::string& text, std::string& problem) {
    // With exceptions turned off, malformed text yields a discarded value, which is tested next.
    Json table = Json::parse(text, nullptr, false);
    if (table.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    if (!table.is_object()) {
        problem = "a JSON " + std::string(table.type_name()) + ", not an object of categories";
        return std::nullopt;
    }
    Entries parsed;
    for (auto it = table.begin(); it != table.end(); ++it) {
        RVEntry entry;
        if (std::optional<std::string> wrong = EntryProblem(it.value(), entry)) {
            problem = "the entry \"" + it.key() + "\" " + *wrong;
            // One bad entry rejects the whole table, including those already parsed.
            return std::nullopt;
        }
        parsed.emplace_back(it.key(), entry);
    }
    return parsed;
}

// Replaces what is in memory with what is stored, which is also how a caller drops changes after a
// failed save.
void ShopCategoryRVTable::LoadRVTable() {
    entries.clear();
    const std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(KeyRvTable);
    if (!stored) {
        SaveRVTable();
        return;
    }
    std::string problem;
    std::optional<Entries> parsed;
    if (const auto* text = std::get_if<std::string>(&*stored))
        parsed = Parse(*text, problem);
    else
        problem = std::string(Engine::DamagedPref::KindName(*stored)) + ", not a JSON text";
    if (!parsed) {
        // Must come before the save, which overwrites the damaged value under the same key.
        Engine::DamagedPref::Keep(KeyRvTable, problem, "an empty table (every category paid with money)", nullptr);
        SaveRVTable();
        return;
    }
    entries = std::move(*parsed);
}

void ShopCategoryRVTable::SaveRVTable() const { Engine::Prefs::SetString(KeyRvTable, Write(entries)); }

}  // namespace Marlow::Trellis::Shop
