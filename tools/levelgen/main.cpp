// levelgen: writes a level series into a content folder.
//
//   levelgen --plan PLAN.json [--seed N] CONTENT_DIR
//
// writes Resources/Data/Levels/DayNN/LevelNN.json for every level of the plan (LevelPlan.h), the series
// Resources/Data/Levels/GleamSeries.json and Resources/LevelFlowSettings.json. The output depends on
// nothing but the plan and the seed (--seed overrides the plan's), so running it again gives the same
// files; tools/levelgen/GleamSeries.plan.json with its own seed gives the shipped series. Level files
// already there that the series does not list (an earlier, longer series) are named on stderr, not deleted.
//
// A layout is made backwards from a perfect order: the level's sets of three are put in a shuffled
// match order, and their tiles are stacked onto the columns from the last tap to the first, so tapping
// them in match order clears the board. Among the seeds tried, the first whose board no order of matches
// can leave unclearable is kept (ClearSearch.h), or of the first few such boards the easiest or hardest
// by difficulty score when the plan asks. The hints name the kinds of that match order.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Tiles/TilesData.h"
#include "tools/levelcheck/ClearSearch.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LayoutCheck.h"
#include "tools/levelgen/LevelPlan.h"

namespace {

// splitmix64: the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state;
};

struct Layout {
    std::vector<TileColumn> columns;  // top tile first
    std::vector<TileType> matchOrder;
};

// Nothing when the seed's stacking runs out of room under the plan's row limit.
std::optional<Layout> MakeLayout(const LevelPlan& plan, std::uint64_t seed) {
    Random random(seed);
    std::vector<TileType> sets;
    for (std::size_t k = 0; k < plan.kinds.size(); ++k) {
        sets.push_back(plan.kinds[k]);
        if (static_cast<int>(k) < plan.doubledKinds) sets.push_back(plan.kinds[k]);
    }
    for (int i = static_cast<int>(sets.size()) - 1; i > 0; --i) std::swap(sets[static_cast<std::size_t>(i)], sets[static_cast<std::size_t>(random.Below(i + 1))]);
    // A level that teaches a kind starts with a match of it.
    if (plan.teaches != TileType::Empty)
        std::rotate(sets.begin(), std::find(sets.begin(), sets.end(), plan.teaches),
                    std::find(sets.begin(), sets.end(), plan.teaches) + 1);

    Layout layout;
    layout.matchOrder = sets;
    const std::size_t rows = plan.rows > 0 ? static_cast<std::size_t>(plan.rows) : std::numeric_limits<std::size_t>::max();
    std::vector<TileColumn> bottomUp(static_cast<std::size_t>(plan.columns));
    // From the last tap to the first: each tile goes on one of the lowest columns, so the stacks stay even.
    for (auto set = sets.rbegin(); set != sets.rend(); ++set) {
        // The taught kind's first match lies on top of three different columns.
        const bool apart = plan.teaches != TileType::Empty && set + 1 == sets.rend();
        std::vector<bool> used(bottomUp.size(), false);
        for (int t = 0; t < TrayCapacity; ++t) {
            std::size_t lowest = std::numeric_limits<std::size_t>::max();
            for (std::size_t c = 0; c < bottomUp.size(); ++c)
                if (!(apart && used[c])) lowest = std::min(lowest, bottomUp[c].size());
            std::vector<int> candidates;
            for (int c = 0; c < plan.columns; ++c) {
                const std::size_t height = bottomUp[static_cast<std::size_t>(c)].size();
                if (height <= lowest + 1 && height < rows && !(apart && used[static_cast<std::size_t>(c)]))
                    candidates.push_back(c);
            }
            if (candidates.empty()) return std::nullopt;
            const int chosen = candidates[static_cast<std::size_t>(random.Below(static_cast<int>(candidates.size())))];
            used[static_cast<std::size_t>(chosen)] = true;
            bottomUp[static_cast<std::size_t>(chosen)].push_back(*set);
        }
    }
    for (auto& column : bottomUp) layout.columns.emplace_back(column.rbegin(), column.rend());
    return layout;
}

nlohmann::ordered_json LayoutJson(const Layout& layout) {
    std::size_t rows = 0;
    for (const auto& c : layout.columns) rows = std::max(rows, c.size());
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (std::size_t y = 0; y < rows; ++y) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (const auto& column : layout.columns) {
            // The column's tiles sit on the bottom rows; the rows above it are Empty.
            const std::size_t empty = rows - column.size();
            row.push_back(y < empty ? "Empty" : TileTypeName(column[y - empty]));
        }
        cells.push_back(row);
    }
    return {{"gridSize", {layout.columns.size(), rows}}, {"cellSize", {64, 64}}, {"cells", cells}};
}

bool Holds(const LevelPlan& plan, TileType kind) {
    return std::find(plan.kinds.begin(), plan.kinds.end(), kind) != plan.kinds.end();
}

// The face for the level: every tool on the board has its slots painted, in a variant that changes from
// level to level.
nlohmann::ordered_json TexturesJson(const LevelPlan& plan) {
    const std::string common = "art/girls/common/";
    const int v = plan.index;
    auto pair = [&](nlohmann::ordered_json& out, const std::string& slot, const std::string& variant) {
        out[slot + "_L"] = common + slot + "_L" + variant + ".svg";
        out[slot + "_R"] = common + slot + "_R" + variant + ".svg";
    };
    nlohmann::ordered_json textures = nlohmann::ordered_json::object();
    if (Holds(plan, TileType::Wax)) textures["Moustache"] = common + (v % 2 ? "Moustache_Dark.svg" : "Moustache.svg");
    if (Holds(plan, TileType::Tweezers)) pair(textures, "Dirty_Eyebrows", v % 2 ? "" : "_Bushy");
    if (Holds(plan, TileType::Cotton)) {
        // Cotton cleans cheeks, eyes or a smeared mouth: one or two of them per level.
        switch (v % 4) {
            case 0: pair(textures, "Dirty_Cheeks", "_Mud"); break;
            case 1: pair(textures, "Dirty_Eyes", "_Smudge"); break;
            case 2: textures["Dirty_Lipstick"] = common + "Dirty_Lipstick.svg"; pair(textures, "Dirty_Cheeks", ""); break;
            default: pair(textures, "Dirty_Eyes", ""); pair(textures, "Dirty_Cheeks", "_Mud"); break;
        }
    }
    static const char* lipsticks[] = {"_Red", "_Pink", "_Coral", ""};
    if (Holds(plan, TileType::Lipstick)) textures["Lipstick"] = common + "Lipstick" + lipsticks[v % 4] + ".svg";
    static const char* shadows[] = {"_Violet", "_Teal", ""};
    if (Holds(plan, TileType::Eyeshadow)) pair(textures, "Eyeshadow", shadows[v % 3]);
    if (Holds(plan, TileType::Blush)) pair(textures, "Blush", v % 2 ? "_Peach" : "");
    return textures;
}

// False, with the reason on stderr, when the file cannot be written.
bool Write(const std::filesystem::path& file, const nlohmann::ordered_json& json) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "levelgen: cannot create " << file.parent_path().string() << ": " << error.message() << "\n";
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << json.dump(2) << "\n";
    out.close();
    if (!out) {
        std::cerr << "levelgen: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

// "Day03" from ("Day", 3).
std::string Numbered(const char* prefix, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return prefix + std::string(digits);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes a level series into a content folder, from a series plan."};
    cli.set_version_flag("--version", "levelgen " GLEAM_VERSION);
    std::string planFile;
    std::string contentDir;
    std::uint64_t seed = 0;
    std::string seedText;
    cli.add_option("--plan", planFile,
                   "The series plan (JSON; tools/levelgen/GleamSeries.plan.json is the shipped one)")
        ->required()
        ->check(CLI::ExistingFile);
    // Read as text: CLI11 would wrap "-1" into a huge unsigned seed.
    auto* seedOption = cli.add_option("--seed", seedText, "Seed of the layouts instead of the plan's own (0 to 2^64-1)")
                           ->type_name("UINT")
                           ->check(CLI::Validator(
                               [&seed](std::string& text) -> std::string {
                                   const auto [end, error] =
                                       std::from_chars(text.data(), text.data() + text.size(), seed);
                                   return !text.empty() && error == std::errc() && end == text.data() + text.size()
                                              ? std::string()
                                              : "expected a whole number from 0 to 18446744073709551615";
                               },
                               ""));
    cli.add_option("CONTENT_DIR", contentDir, "The content folder to write into")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }

    SeriesPlan series;
    std::string error;
    if (!ReadSeriesPlan(planFile, series, error)) {
        std::cerr << "levelgen: " << error << "\n";
        return 2;
    }
    if (*seedOption) series.seed = seed;
    // The series seed moves every level's layout seeds far apart; 0 keeps the shipped ones.
    const std::uint64_t seedBase = series.seed * 0x9E3779B97F4A7C15ull;

    const std::filesystem::path resources = std::filesystem::path(contentDir) / "Resources";
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    std::set<std::string> written;  // the level paths of this series
    for (const LevelPlan& plan : series.levels) {
        // The first sound layout, or the easiest or hardest of the first few.
        constexpr int Candidates = 24;
        Layout layout;
        int found = 0;
        double chosenScore = 0.0;
        for (std::uint64_t attempt = 1; attempt <= 2000 && found < (plan.pick == LevelPlan::Pick::First ? 1 : Candidates);
             ++attempt) {
            std::optional<Layout> made = MakeLayout(plan, seedBase + static_cast<std::uint64_t>(plan.index) * 7919 + attempt);
            if (!made) continue;
            const ClearSearchResult search = SearchClearing(made->columns, TrayCapacity);
            if (!search.clearable || search.deadEnds != 0 || search.tooLarge) continue;
            const double score = DifficultyScore(made->columns, search);
            const bool better = found == 0 || (plan.pick == LevelPlan::Pick::Easiest && score < chosenScore) ||
                                (plan.pick == LevelPlan::Pick::Hardest && score > chosenScore);
            if (better) {
                layout = std::move(*made);
                chosenScore = score;
            }
            ++found;
        }
        if (found == 0) {
            std::cerr << "levelgen: no layout for level " << plan.index + 1 << " is free of dead ends\n";
            return 1;
        }
        const std::string path = "Data/Levels/" + Numbered("Day", plan.day + 1) + "/" + Numbered("Level", plan.index + 1);

        nlohmann::ordered_json hints = nlohmann::ordered_json::array();
        for (int h = 0; h < plan.hints && h < static_cast<int>(layout.matchOrder.size()); ++h)
            hints.push_back(TileTypeName(layout.matchOrder[static_cast<std::size_t>(h)]));
        nlohmann::ordered_json json = {{"type", "GleamLevel"},
                               {"GirlAsset", "Data/Inventory/Items/" + plan.girl},
                               {"GirlTextures", TexturesJson(plan)},
                               {"TilesData", LayoutJson(layout)},
                               {"Hints", hints}};
        if (!plan.reward.empty()) json["LevelReward"] = "Data/Inventory/Items/" + plan.reward;
        if (!Write(resources / (path + ".json"), json)) return 1;

        if (plan.levelInDay == 0) days.push_back({{"Levels", nlohmann::ordered_json::array()}});
        days.back()["Levels"].push_back(path);
        written.insert(path);
    }
    nlohmann::ordered_json seriesJson = {{"type", "LevelSeries"}};
    if (!series.seriesId.empty()) seriesJson["SeriesId"] = series.seriesId;
    if (!series.earlierSeries.empty()) {
        nlohmann::ordered_json earlier = nlohmann::ordered_json::array();
        for (const EarlierSeriesPlan& e : series.earlierSeries)
            earlier.push_back({{"SeriesId", e.seriesId}, {"LevelCount", e.levelCount}});
        seriesJson["EarlierSeries"] = earlier;
    }
    seriesJson["Days"] = days;
    if (!Write(resources / "Data/Levels/GleamSeries.json", seriesJson)) return 1;
    if (!Write(resources / "LevelFlowSettings.json", {{"type", "LevelFlowSettings"},
                                                      {"levelSeries", "Data/Levels/GleamSeries"},
                                                      {"useLevelRewards", true},
                                                      {"sendAnalyticsEvents", true}}))
        return 1;
    // Level files of an earlier, longer series are left alone but named: nothing plays them any more.
    std::error_code listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / "Data/Levels", listing)) {
        if (!entry.is_regular_file(listing) || entry.path().extension() != ".json") continue;
        std::filesystem::path asset = entry.path().lexically_relative(resources);
        asset.replace_extension();
        const std::string path = asset.generic_string();
        if (path != "Data/Levels/GleamSeries" && !written.count(path))
            std::cerr << "levelgen: " << entry.path().string() << " is not in the series it wrote; delete it\n";
    }
    return 0;
}
