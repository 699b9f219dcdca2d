/*
 * Turns the JSON text of a series plan into a SeriesPlan, refusing it at the first broken rule.
 * ReadSeriesPlan fetches the text and hands it to ParseSeriesPlan, which walks the days and calls
 * ReadLevel for each level; the small field readers below check one value each. They report
 * trouble by throwing PlanError, with the place built up on the way down, such as
 * days[0].levels[2].columns. ParseSeriesPlan catches it and turns it into a false result with the
 * error text. The caller's plan is written only after everything has passed.
 */
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Thrown by the readers below with what is wrong and where; ParseSeriesPlan adds the file's name.
struct PlanError {
    std::string message;
};

// The result refers into `object`, so it must not outlive the parsed document. Callers check that
// they hold a JSON object first, so that a wrong type gets its own message instead of "missing".
const Json& Field(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw PlanError{where + ": \"" + name + "\" is missing"};
    return *it;
}

int IntField(const Json& object, const char* name, int low, int high, const std::string& where) {
    const Json& value = Field(object, name, where);
    // 3.0 is refused as well as "3": a number written with a fraction is stored as floating point.
    if (!value.is_number_integer())
        throw PlanError{where + "." + name + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high)};
    // Compared before narrowing, so a huge value cannot wrap into the range.
    const bool tooLarge = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
    // A too large value is replaced by high + 1, which the range test below is sure to refuse.
    // With high 10, 18446744073709551615 becomes 11 instead of turning into -1, and the message
    // still prints the number from the file. The 64-bit 1 keeps the sum from overflowing even at
    // the largest int.
    const std::int64_t n = tooLarge ? high + std::int64_t{1} : value.get<std::int64_t>();
    if (n < low || n > high)
        throw PlanError{where + "." + name + ": " + value.dump() + " is not from " + std::to_string(low) + " to " +
                        std::to_string(high)};
    return static_cast<int>(n);
}

std::string NameField(const Json& object, const char* name, const std::string& where) {
    const Json& value = Field(object, name, where);
    if (!value.is_string() || value.get<std::string>().empty())
        throw PlanError{where + "." + name + ": expected a name"};
    // "Day-3_a" passes, while "../x" fails at its first dot, so a name cannot lead out of the
    // folder it is put in. The cast to unsigned char is needed because isalnum is undefined for
    // negative values.
    const std::string text = value.get<std::string>();
    // Names become file paths: keep them to plain names.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            throw PlanError{where + "." + name + ": \"" + text + "\" is not a plain name (letters, digits, _ and -)"};
    return text;
}

// The spelling must match TileTypeName exactly, capitals included. A value that is not a string
// falls through to the same error.
TileType KindOf(const Json& value, const std::string& where) {
    if (value.is_string())
        for (TileType kind : AllTileKinds)
            if (TileTypeName(kind) == value.get<std::string>()) return kind;
    throw PlanError{where + ": " + value.dump() + " is not a tile kind (Wax ... Tiara)"};
}

// Reads the fields in an order that matters: columns and kinds come first because the limits of
// the later fields are worked out from them. index, day and levelInDay keep their defaults here;
// ParseSeriesPlan sets them.
LevelPlan ReadLevel(const Json& json, const std::string& where) {
    if (!json.is_object()) throw PlanError{where + ": expected an object"};
    LevelPlan level;
    level.columns = IntField(json, "columns", 1, MaxPlanColumns, where);
    const Json& kinds = Field(json, "kinds", where);
    if (!kinds.is_array() || kinds.empty() || kinds.size() > AllTileKinds.size())
        throw PlanError{where + ".kinds: expected a list of 1 to " + std::to_string(AllTileKinds.size()) +
                        " tile kinds"};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string at = where + ".kinds[" + std::to_string(k) + "]";
        const TileType kind = KindOf(kinds[k], at);
        // Looks only at the kinds taken so far, so the error points at the second mention. A
        // second set of a kind is asked for through doubledKinds, not by listing it again.
        if (std::find(level.kinds.begin(), level.kinds.end(), kind) != level.kinds.end())
            throw PlanError{at + ": " + TileTypeName(kind) + " is listed twice"};
        level.kinds.push_back(kind);
    }
    const int kindCount = static_cast<int>(level.kinds.size());
    level.doubledKinds = IntField(json, "doubledKinds", 0, kindCount, where);
    // One hint per match at most: 3 kinds with 1 doubled make 4 matches, so 0 to 4 hints are
    // accepted.
    level.hints = IntField(json, "hints", 0, kindCount + level.doubledKinds, where);
    level.girl = NameField(json, "girl", where);
    if (json.contains("reward")) level.reward = NameField(json, "reward", where);
    if (json.contains("rows")) {
        level.rows = IntField(json, "rows", 1, MaxPlanRows, where);
        // Tiles() needs kinds and doubledKinds to be set already. With 4 sets it gives 12: 3
        // columns of 3 rows hold 9 and are refused, 4 rows hold exactly 12 and pass.
        if (level.rows * level.columns < level.Tiles())
            throw PlanError{where + ".rows: " + std::to_string(level.columns) + " columns of " +
                            std::to_string(level.rows) + " rows hold fewer than the level's " +
                            std::to_string(level.Tiles()) + " tiles"};
    }
    if (json.contains("teaches")) {
        // The contains test above is required, as [] on a const object must not be given an absent
        // key.
        level.teaches = KindOf(json["teaches"], where + ".teaches");
        if (std::find(level.kinds.begin(), level.kinds.end(), level.teaches) == level.kinds.end())
            throw PlanError{where + ".teaches: " + TileTypeName(level.teaches) + " is not one of the level's kinds"};
        if (level.columns < 3)
            throw PlanError{where + ".teaches: its three tiles go on top of three columns, and the level has " +
                            std::to_string(level.columns)};
    }
    if (json.contains("pick")) {
        const Json& pick = json["pick"];
        // A pick that is not a string equals none of the three words and ends in the error;
        // "first" is accepted and leaves the default.
        if (pick == "easiest")
            level.pick = LevelPlan::Pick::Easiest;
        else if (pick == "hardest")
            level.pick = LevelPlan::Pick::Hardest;
        else if (pick != "first")
            throw PlanError{where + ".pick: " + pick.dump() + " is not \"first\", \"easiest\" or \"hardest\""};
    }
    return level;
}

}  // namespace

bool ParseSeriesPlan(const std::string& text, const std::string& name, SeriesPlan& plan, std::string& error) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = name + ": not a JSON object";
        return false;
    }
    try {
        if (!json.contains("type") || json["type"] != "SeriesPlan") throw PlanError{"\"type\" must be \"SeriesPlan\""};
        // Filled in place of `plan`, so that a plan refused halfway leaves the caller's untouched.
        SeriesPlan read;
        if (json.contains("seed")) {
            // -1 fails both tests. A whole number above the 64-bit range also fails, because the
            // parser stores it as floating point.
            if (!json["seed"].is_number_unsigned() &&
                !(json["seed"].is_number_integer() && json["seed"].get<std::int64_t>() >= 0))
                throw PlanError{"seed: expected a whole number from 0 to 18446744073709551615"};
            read.seed = json["seed"].get<std::uint64_t>();
        }
        // Must be read before earlierSeries, whose entries are compared with it.
        if (json.contains("seriesId")) read.seriesId = NameField(json, "seriesId", "the plan");
        if (json.contains("earlierSeries")) {
            const Json& earlier = json["earlierSeries"];
            if (!earlier.is_array()) throw PlanError{"earlierSeries: expected a list"};
            for (std::size_t e = 0; e < earlier.size(); ++e) {
                const std::string where = "earlierSeries[" + std::to_string(e) + "]";
                if (!earlier[e].is_object()) throw PlanError{where + ": expected an object"};
                // Hides the output parameter of the same name inside this loop; it ends up in
                // `read`.
                EarlierSeriesPlan plan;
                // "" names the first layout, which had no id.
                const Json& id = Field(earlier[e], "seriesId", where);
                // NameField refuses an empty name, so only that case goes round it; an id that is
                // not a string still goes there to be refused.
                if (!(id.is_string() && id.get<std::string>().empty())) plan.seriesId = NameField(earlier[e], "seriesId", where);
                plan.levelCount = IntField(earlier[e], "levelCount", 1, MaxEarlierLevelCount, where);
                // An entry without an id also equals a plan that gives no seriesId, so listing the
                // first layout requires the plan to name itself.
                if (plan.seriesId == read.seriesId)
                    throw PlanError{where + ".seriesId: the series cannot be an earlier layout of itself"};
                read.earlierSeries.push_back(plan);
            }
        }
        const Json& days = Field(json, "days", "the plan");
        if (!days.is_array() || days.empty() || days.size() > MaxPlanDays)
            throw PlanError{"days: expected a list of 1 to " + std::to_string(MaxPlanDays) + " days"};
        for (std::size_t d = 0; d < days.size(); ++d) {
            const std::string where = "days[" + std::to_string(d) + "]";
            if (!days[d].is_object()) throw PlanError{where + ": expected an object"};
            const Json& levels = Field(days[d], "levels", where);
            // No day may be empty: levelgen opens a new day in its output when it meets a level
            // with levelInDay 0.
            if (!levels.is_array() || levels.empty() || levels.size() > MaxPlanLevelsPerDay)
                throw PlanError{where + ".levels: expected a list of 1 to " + std::to_string(MaxPlanLevelsPerDay) +
                                " levels"};
            for (std::size_t l = 0; l < levels.size(); ++l) {
                LevelPlan level = ReadLevel(levels[l], where + ".levels[" + std::to_string(l) + "]");
                // The size before the push is the global number. If the first day has 3 levels,
                // the second day's first gets index 3, day 1 and levelInDay 0. The list is flat,
                // so day is what tells the days apart.
                level.index = static_cast<int>(read.levels.size());
                level.day = static_cast<int>(d);
                level.levelInDay = static_cast<int>(l);
                read.levels.push_back(std::move(level));
            }
        }
        plan = std::move(read);
        return true;
    } catch (const PlanError& e) {
        error = name + ": " + e.message;
        return false;
    }
}

bool ReadSeriesPlan(const std::filesystem::path& file, SeriesPlan& plan, std::string& error) {
    std::error_code ec;
    // With the error code these calls do not throw; a failed lookup ends in one of the two
    // messages.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": " + (std::filesystem::exists(file, ec) ? "not a file" : "no such file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through rdbuf leaves the state of `in` as opening set it, so this catches a file
    // that did not open. An empty file passes and is refused by ParseSeriesPlan as not a JSON
    // object.
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return ParseSeriesPlan(text.str(), file.string(), plan, error);
}
