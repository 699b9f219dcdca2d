/*
 * Checks the game's content by loading it through the engine and comparing the result with the raw
 * JSON. Check goes through the settings, the level list, each level, the tile kinds in use and
 * finally the series as a whole; CheckLevelFile does the level steps for one file. Problems are
 * collected as ContentFault entries, so one bad level does not hide the next. CheckLevel notes
 * tile kinds in kindsUsed and CheckKindsUsed reads them, so that order matters.
 */
#include "tools/levelcheck/ContentChecker.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssetLoaders.h"
#include "Game/Girl/GirlAsset.h"
#include "Game/Girl/GirlSlot.h"
#include "Game/Girl/GirlTemplates.h"
#include "Game/Levels/GleamLevel.h"
#include "Game/Levels/GleamLevelTypes.h"
#include "Game/Levels/TapTargets.h"
#include "Game/Tiles/TileTemplates.h"
#include "Game/Tiles/TilesSettings.h"
#include "Plinth/ResourceableAssets/ResourceLocator.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "tools/levelcheck/ContentNotesCheck.h"
#include "tools/levelcheck/LayoutCheck.h"
#include "tools/levelcheck/ReadContentFile.h"
#include "tools/levelcheck/SettingsCheck.h"

namespace {

using Marlow::Plinth::ResourceableAssets::ResourceLocator;
using Marlow::Plinth::ResourceableAssets::ResourceableAddress;
using Marlow::Trellis::Levels::Level;
using Marlow::Trellis::Levels::LevelFlowSettings;

// The face slots a tool's makeover changes; `any`: one of them is enough (Cotton cleans whichever dirt
// the level shows), otherwise every one must be given.
struct ToolSlots {
    TileType tool;
    std::vector<GirlSlot> slots;
    bool any;
};

// A tile kind without a row here asks for no face texture.
const ToolSlots MakeoverSlots[] = {
    {TileType::Wax, {GirlSlot::Moustache}, false},
    {TileType::Tweezers, {GirlSlot::Dirty_Eyebrows_L, GirlSlot::Dirty_Eyebrows_R}, false},
    {TileType::Cotton,
     {GirlSlot::Dirty_Cheeks_L, GirlSlot::Dirty_Cheeks_R, GirlSlot::Dirty_Eyes_L, GirlSlot::Dirty_Eyes_R,
      GirlSlot::Dirty_Lipstick},
     true},
    {TileType::Lipstick, {GirlSlot::Lipstick}, false},
    {TileType::Eyeshadow, {GirlSlot::Eyeshadow_L, GirlSlot::Eyeshadow_R}, false},
    {TileType::Blush, {GirlSlot::Blush_L, GirlSlot::Blush_R}, false},
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The errors the engine logged while it tried something, as the reason it failed.
std::vector<std::string> Errors(const Engine::LogCapture& capture) {
    std::vector<std::string> errors;
    for (const Engine::LogEntry& entry : capture.Entries())
        if (entry.level == Engine::LogLevel::Error) errors.push_back(entry.message);
    return errors;
}

// Adds one fault and returns nothing on failure, so callers can simply stop. A document that
// parses but is not an object, such as an array, fails too.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, const std::string& fileName,
                                       std::vector<ContentFault>& faults) {
    std::string text, problem;
    if (!ReadContentFile(file, text, problem)) {
        faults.push_back({fileName, "", problem});
        return std::nullopt;
    }
    // The false turns exceptions off: bad text gives a discarded value, which the next line tests.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        faults.push_back({fileName, "", "is not a well-formed JSON object"});
        return std::nullopt;
    }
    return json;
}

// A path-valued field of a JSON object; empty when it is missing, null or not a string.
std::string PathField(const nlohmann::json& json, const char* field) {
    auto it = json.find(field);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Sets the content root and registers loaders, templates and level types up front, because the
// checks load assets through the engine and need them in place.
ContentChecker::ContentChecker(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {
    Engine::Resources::SetContentRoot(root);
    Engine::RegisterRenderAssetLoaders();
    Engine::RegisterAudioAssetLoaders();
    Engine::RegisterAnimationAssetLoaders();
    RegisterTileTemplates();
    RegisterGirlTemplates();
    RegisterGleamLevelTypes();
}

// The file name used in faults, with forward slashes: root "Content" and asset "Levels/A" give
// "Content/Resources/Levels/A.json".
std::string ContentChecker::FileOf(const std::string& assetPath) const {
    return (root / "Resources" / (assetPath + ".json")).generic_string();
}

// Follows the settings to the series and the series to its days. A fault in either file as a whole
// gives an empty list, while a bad day or level entry is reported and skipped and the others are
// kept.
std::vector<ContentChecker::LevelEntry> ContentChecker::ListLevels(std::vector<ContentFault>& faults) const {
    std::vector<LevelEntry> levels;
    const std::string settingsFile = FileOf("LevelFlowSettings");
    auto settings = ReadJson(root / "Resources" / "LevelFlowSettings.json", settingsFile, faults);
    if (!settings) return levels;
    const std::string seriesPath = PathField(*settings, "levelSeries");
    if (seriesPath.empty()) {
        faults.push_back({settingsFile, "levelSeries", "names no level series"});
        return levels;
    }
    const std::string seriesFile = FileOf(seriesPath);
    auto series = ReadJson(root / "Resources" / (seriesPath + ".json"), seriesFile, faults);
    if (!series) return levels;
    auto days = series->find("Days");
    if (days == series->end() || !days->is_array() || days->empty()) {
        faults.push_back({seriesFile, "Days", "the series has no days"});
        return levels;
    }
    // One set for all days, so a level repeated on a later day is caught as well; its first
    // listing stays.
    std::set<std::string> seen;
    for (std::size_t d = 0; d < days->size(); ++d) {
        const nlohmann::json& day = (*days)[d];
        const std::string where = "Days[" + std::to_string(d) + "]";
        // The order of the tests matters: reading a key from a const JSON object requires that it
        // exists, so contains comes before the lookups.
        if (!day.is_object() || !day.contains("Levels") || !day["Levels"].is_array() || day["Levels"].empty()) {
            faults.push_back({seriesFile, where, "the day has no levels"});
            continue;
        }
        for (std::size_t l = 0; l < day["Levels"].size(); ++l) {
            const nlohmann::json& level = day["Levels"][l];
            const std::string levelWhere = where + ".Levels[" + std::to_string(l) + "]";
            if (!level.is_string() || level.get<std::string>().empty()) {
                faults.push_back({seriesFile, levelWhere, "is not a level path"});
                continue;
            }
            if (!seen.insert(level.get<std::string>()).second) {
                faults.push_back({seriesFile, levelWhere, Quoted(level.get<std::string>()) + " is listed twice"});
                continue;
            }
            // Days count from 1 here but from 0 in fault texts, so "Days[0]" is day 1.
            levels.push_back({level.get<std::string>(), static_cast<int>(d) + 1});
        }
    }
    if (levels.empty()) faults.push_back({seriesFile, "", "the series holds no level"});
    return levels;
}

// Checks one level and reports all it can find once the level has loaded. If it does not load as a
// GleamLevel, the method returns early and stats stays untouched, which Stats uses to recognise
// such a level.
void ContentChecker::CheckLevel(const LevelEntry& entry, std::vector<ContentFault>& faults, LevelStats* stats) {
    const std::string file = FileOf(entry.path);
    auto raw = ReadJson(root / "Resources" / (entry.path + ".json"), file, faults);
    if (!raw) return;

    Engine::Ref<Level> loaded;
    {
        // The capture lives only in this block, so the errors read from it belong to this load and
        // not to later checks.
        Engine::LogCapture capture;
        loaded = Engine::Resources::Load<Level>(entry.path);
        if (!loaded) {
            for (const std::string& error : Errors(capture)) faults.push_back({file, "", error});
            return;
        }
    }
    auto* level = dynamic_cast<GleamLevel*>(loaded.Get());
    if (!level) {
        faults.push_back({file, "type", "the level is not a GleamLevel"});
        return;
    }

    // The board.
    ClearSearchResult search;
    // The search result comes back with the faults and is used again for the stats below.
    for (ContentFault& fault : CheckLayout(level->TilesData, file, TrayCapacity, &search)) faults.push_back(fault);
    std::set<TileType> onBoard;
    const glm::ivec2 size = level->TilesData.GridSize();
    int tiles = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (level->TilesData.GetCell(x, y) != TileType::Empty) {
                onBoard.insert(level->TilesData.GetCell(x, y));
                ++tiles;
            }
    // The tiles must be large enough to tap on every screen the game is laid out for.
    float tapPoints = 0.0f;
    {
        Engine::LogCapture capture;  // a TilesSettings that does not load is reported by the settings check
        if (TilesSettings* tilesSettings = TilesSettings::GlobalInstance()) {
            const std::string tooSmall = TapTargets::WhyTooSmall(*tilesSettings, size);
            if (!tooSmall.empty())
                faults.push_back({file, "TilesData", tooSmall + " (" + std::to_string(size.x) + " columns, " +
                                                         std::to_string(size.y) + " rows)"});
            // Starts at the largest float so that the loop can only lower it, ending at the
            // shortest side of any tap area: areas of 50 by 44 and 48 by 60 give 44. It stays 0
            // when the settings do not load.
            tapPoints = std::numeric_limits<float>::max();
            for (const glm::ivec2 screen : TapTargets::Screens) {
                const TapArea area = TapTargets::TileTapArea(*tilesSettings, size, screen);
                tapPoints = std::min({tapPoints, area.width, area.height});
            }
        }
    }
    // Notes each kind with the first level that uses it; later levels add no second entry, so a
    // missing template is reported once.
    for (TileType kind : onBoard)
        if (std::none_of(kindsUsed.begin(), kindsUsed.end(), [&](const auto& used) { return used.first == kind; }))
            kindsUsed.emplace_back(kind, entry.path);

    // The hints.
    for (std::size_t i = 0; i < level->Hints.size(); ++i) {
        const TileType hint = level->Hints[i];
        const std::string where = "Hints[" + std::to_string(i) + "]";
        // Tested first because onBoard never holds Empty, and the next branch would report it as
        // merely absent from the board.
        if (hint == TileType::Empty)
            faults.push_back({file, where, "Empty is not a tile kind to collect"});
        else if (!onBoard.count(hint))
            faults.push_back({file, where, TileTypeName(hint) + " is not on this level's board"});
    }

    // The girl: her item, its entry in the resource locator, her GirlAsset and its template.
    const std::string girlPath = PathField(*raw, "GirlAsset");
    if (girlPath.empty()) {
        faults.push_back({file, "GirlAsset", "the level names no girl"});
    } else if (!level->GirlAsset) {
        faults.push_back({file, "GirlAsset", Quoted(girlPath) + " does not load as a DisplayableInventoryItem"});
    } else {
        Engine::LogCapture capture;
        ResourceLocator* locator = ResourceLocator::GlobalInstance();
        // Goes from the item to its address, from there to a location and then to the GirlAsset.
        // Each step needs the one before, so only the first broken link is reported.
        const auto* located = locator ? locator->Find(ResourceableAddress(level->GirlAsset)) : nullptr;
        if (!locator) {
            faults.push_back({file, "GirlAsset", "there is no ResourceLocator to find the girl through"});
        } else if (!located) {
            faults.push_back({file, "GirlAsset", Quoted(girlPath) + " is not an address in the ResourceLocator"});
        } else {
            Engine::Ref<::GirlAsset> girl = Engine::Resources::Load<::GirlAsset>(located->Location());
            if (!girl)
                faults.push_back({file, "GirlAsset", Quoted(girlPath) + " leads to " + Quoted(located->Location()) +
                                                         ", which does not load as a GirlAsset"});
            else if (!girl->GirlController)
                faults.push_back({file, "GirlAsset", "the GirlAsset " + Quoted(located->Location()) +
                                                         " has no girl template that loads"});
        }
    }

    // The face textures.
    const auto textures = raw->find("GirlTextures");
    // Only slots whose texture really loaded; the makeover check below relies on this, not on what
    // the JSON names.
    std::set<GirlSlot> given;
    if (textures != raw->end() && textures->is_object()) {
        for (auto it = textures->begin(); it != textures->end(); ++it) {
            const std::string where = "GirlTextures." + it.key();
            auto slot = std::find(GirlSlotNames.begin(), GirlSlotNames.end(), it.key());
            if (slot == GirlSlotNames.end()) {
                faults.push_back({file, where, "there is no face slot " + Quoted(it.key())});
                continue;
            }
            // The position of the name picks the slot, so GirlSlotNames and AllGirlSlots must keep
            // the same order.
            const GirlSlot girlSlot = AllGirlSlots[static_cast<std::size_t>(slot - GirlSlotNames.begin())];
            // A null or empty value counts as left blank. It is no fault here, but the slot is not
            // added to given, so a tool that needs it is still reported below.
            if (it->is_null() || (it->is_string() && it->get<std::string>().empty())) continue;
            // A value that is not a string is shown through dump, since get would throw on it.
            if (!level->GirlTextures[girlSlot])
                faults.push_back({file, where, Quoted(it->is_string() ? it->get<std::string>() : it->dump()) +
                                                   " does not load as a texture"});
            else
                given.insert(girlSlot);
        }
    }
    for (const ToolSlots& tool : MakeoverSlots) {
        if (!onBoard.count(tool.tool)) continue;
        const auto has = [&](GirlSlot s) { return given.count(s) > 0; };
        // Cotton passes with Dirty_Lipstick alone, while Tweezers needs both eyebrow slots.
        const bool ok = tool.any ? std::any_of(tool.slots.begin(), tool.slots.end(), has)
                                 : std::all_of(tool.slots.begin(), tool.slots.end(), has);
        if (ok) continue;
        std::string names;
        // For an `any` tool every slot is listed, joined by "or"; otherwise just the missing ones.
        // Tweezers with only Dirty_Eyebrows_L given names Dirty_Eyebrows_R alone.
        for (GirlSlot s : tool.slots)
            if (tool.any || !has(s)) names += (names.empty() ? "" : tool.any ? " or " : ", ") + std::string(GirlSlotName(s));
        faults.push_back({file, "GirlTextures", TileTypeName(tool.tool) + " tiles are on the board, but the level gives no " +
                                                    names + " texture for their makeover"});
    }

    // The reward.
    const std::string rewardPath = PathField(*raw, "LevelReward");
    // The reward is optional: only a path that is given but does not load is a fault.
    if (!rewardPath.empty() && !level->LevelReward())
        faults.push_back({file, "LevelReward", Quoted(rewardPath) + " does not load as an inventory item"});

    if (stats) {
        stats->path = entry.path;
        stats->day = entry.day;
        stats->tiles = tiles;
        stats->columns = size.x;
        stats->rows = size.y;
        const std::vector<TileColumn> columns = ColumnsOf(level->TilesData);
        for (const TileColumn& column : columns) {
            // The deepest column and the open columns build on the values already in stats, so the
            // caller should pass a fresh object.
            stats->deepestColumn = std::max(stats->deepestColumn, static_cast<int>(column.size()));
            if (!column.empty()) ++stats->openColumns;
        }
        stats->kinds.assign(onBoard.begin(), onBoard.end());
        stats->buried = DeepestBuried(columns);
        stats->hints = static_cast<int>(level->Hints.size());
        stats->search = search;
        // The score is worked out only for a clearable board; any other gets 0.
        stats->score = search.clearable ? DifficultyScore(columns, search) : 0.0;
        stats->tapPoints = tapPoints;
    }
}

// Checks every listed level and returns the stats gathered. The faults found replace the contents
// of faultsOut, if given, and are not added to them.
std::vector<LevelStats> ContentChecker::Stats(std::vector<ContentFault>* faultsOut) {
    std::vector<ContentFault> faults;
    std::vector<LevelStats> all;
    for (const LevelEntry& entry : ListLevels(faults)) {
        LevelStats stats;
        const std::size_t before = faults.size();
        CheckLevel(entry, faults, &stats);
        stats.number = static_cast<int>(all.size()) + 1;
        // A level with faults is kept as long as its stats were filled; one that stopped early
        // with a fault is left out.
        if (!stats.path.empty() || faults.size() == before) all.push_back(stats);
    }
    if (faultsOut) *faultsOut = std::move(faults);
    return all;
}

// Reads what CheckLevel put into kindsUsed, so it has to run after the levels. The template and
// the sprite are tested separately, and one kind can give two faults.
void ContentChecker::CheckKindsUsed(std::vector<ContentFault>& faults) {
    // Every kind on some board needs its tile template and picture.
    Engine::LogCapture capture;
    TilesSettings* tiles = TilesSettings::GlobalInstance();
    const std::string tilesFile = FileOf("TilesSettings");
    if (!tiles) return;  // a TilesSettings that does not load is reported by the settings check
    for (const auto& [kind, firstUser] : kindsUsed) {
        if (!tiles->FindTileTemplate(kind))
            faults.push_back({tilesFile, "tileTemplates",
                              TileTypeName(kind) + " has no tile template that loads (" + firstUser + " uses it)"});
        if (!tiles->FindTileSprite(kind))
            faults.push_back({tilesFile, "tileSprites",
                              TileTypeName(kind) + " has no sprite that loads (" + firstUser + " uses it)"});
    }
}

// Climbs from the level file to the nearest folder named Resources and returns that folder's
// parent: "/game/Content/Resources/Levels/A.json" gives "/game/Content". contentRoot is left alone
// when there is none.
bool ContentChecker::FindContentRoot(const std::filesystem::path& levelFile, std::filesystem::path& contentRoot) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(levelFile, ec);
    if (ec) return false;
    // Resolves ".." parts first, since parent_path only cuts text and would take them for folder
    // names.
    absolute = absolute.lexically_normal();
    // At the file system root parent_path returns the same path again, so this test is what ends
    // the climb.
    for (std::filesystem::path folder = absolute.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (folder.filename() == "Resources") {
            contentRoot = folder.parent_path();
            return true;
        }
    }
    return false;
}

// Checks a single level without reading the series, so neither its place there nor the settings
// assets are checked.
std::vector<ContentFault> ContentChecker::CheckLevelFile(const std::filesystem::path& file, LevelStats* stats) {
    std::vector<ContentFault> faults;
    std::error_code ec;
    // Both paths are made absolute and normalised in the same way, because lexically_relative
    // compares them only as text.
    const std::filesystem::path resources = (std::filesystem::absolute(root, ec) / "Resources").lexically_normal();
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec).lexically_normal();
    const std::filesystem::path relative = absolute.lexically_relative(resources);
    // An empty result means the two paths cannot be related, and a leading ".." means the file
    // lies outside Resources. Emptiness is tested first, as begin cannot be read on an empty path.
    if (relative.empty() || *relative.begin() == ".." || relative.extension() != ".json") {
        faults.push_back(
            {file.generic_string(), "", "is not a level file (.json) under " + resources.generic_string()});
        return faults;
    }
    // Asset paths carry no extension and start below Resources: "Levels/A.json" becomes
    // "Levels/A".
    std::filesystem::path assetPath = relative;
    assetPath.replace_extension();
    kindsUsed.clear();  // only this level's kinds
    // Day 0 stands for no day, as ListLevels counts from 1.
    CheckLevel({assetPath.generic_string(), 0}, faults, stats);
    CheckKindsUsed(faults);
    // Given the faults found so far, so it comes after the other checks.
    for (ContentFault& fault : CheckContentNotes(faults)) faults.push_back(std::move(fault));
    return faults;
}

// Runs the whole check. Settings come first, and their faults do not keep the levels from being
// checked.
std::vector<ContentFault> ContentChecker::Check() {
    std::vector<ContentFault> faults = CheckSettingsAssets(root);
    // Marks where the settings faults end, so that only faults of the series or its levels turn
    // off the whole-series check below.
    const std::size_t faultsBeforeSeries = faults.size();
    const std::vector<LevelEntry> levels = ListLevels(faults);
    for (const LevelEntry& entry : levels) CheckLevel(entry, faults, nullptr);
    const bool seriesIsSound = faults.size() == faultsBeforeSeries;

    CheckKindsUsed(faults);

    // The game loads the series as a whole, through the flow settings (a fault of the series or of a
    // level, already reported, would break it too).
    if (!levels.empty() && seriesIsSound) {
        Engine::LogCapture capture;
        LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
        auto* series = flow ? flow->GetLevelSeries() : nullptr;
        // The count must equal that of ListLevels, which shows that the flow settings give the
        // game as many levels as were checked one by one.
        if (!series || series->LevelCount() != static_cast<int>(levels.size())) {
            const std::vector<std::string> errors = Errors(capture);
            const std::string flowFile = FileOf("LevelFlowSettings");
            // Without a logged error there would be nothing to report, so a general fault takes
            // its place.
            if (errors.empty())
                faults.push_back({flowFile, "levelSeries", "the game does not get the series' " +
                                                               std::to_string(levels.size()) + " levels from it"});
            for (const std::string& error : errors) faults.push_back({flowFile, "", error});
        }
    }
    for (ContentFault& fault : CheckContentNotes(faults)) faults.push_back(std::move(fault));
    return faults;
}
