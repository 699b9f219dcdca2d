#pragma once
// ContentChecker: checks the level series a content folder ships, and measures its levels.
//
// Check() finds, one ContentFault each:
//   - settings assets the game reads that are missing or broken (SettingsCheck.h);
//   - a LevelFlowSettings without a series, a series file that is missing or malformed, a level listed
//     twice, a level file that does not load (with the engine's reason) or is not a GleamLevel;
//   - layouts that cannot always be finished (LayoutCheck.h);
//   - boards whose tiles are too small to tap on some screen the game is laid out for (TapTargets.h);
//   - hints that name Empty, or a kind the level's board does not hold;
//   - a girl item that is missing, does not load, is not in the ResourceLocator, or whose GirlAsset or
//     girl template does not load;
//   - face textures under a name that is no slot, or that do not load; a tool kind on the board whose
//     face slot the level gives no texture (nothing for the makeover to change);
//   - a LevelReward that does not load;
//   - a tile kind used by some level without a template or a sprite in TilesSettings;
//   - a series that the engine cannot load as a whole;
//   - in any file loaded for these checks, a key nothing reads or a reference to an asset that does not
//     load (ContentNotesCheck.h).
// Stats() measures every level that loads. CheckLevelFile() checks and measures one level file of the
// content folder (with the tile kinds it uses), whether the series lists it or not.
//
// Needs a running Engine::Application; the constructor points its resources at the content folder and
// registers what the content refers to (picture loaders, tile and girl templates, the level types).
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelcheck/ClearSearch.h"
#include "tools/levelcheck/ContentFault.h"
#include "tools/levelcheck/Difficulty.h"

struct LevelStats {
    int number = 0;  // the player's level number, 1 for the first level of the series
    int day = 0;     // 1-based
    std::string path;
    int tiles = 0;
    int columns = 0;
    int rows = 0;
    int deepestColumn = 0;
    int openColumns = 0;  // columns with tiles
    std::vector<TileType> kinds;
    std::vector<KindDepth> buried;
    int hints = 0;
    ClearSearchResult search;
    double score = 0.0;  // Difficulty.h
    // The smallest side of a tile's tap area over the screens the game is laid out for, in points
    // (TapTargets.h); 0 when TilesSettings does not load.
    float tapPoints = 0.0f;
};

class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path contentRoot);

    std::vector<ContentFault> Check();
    // One entry per level of the series that loads; the faults met on the way go to `faults` when given.
    std::vector<LevelStats> Stats(std::vector<ContentFault>* faults = nullptr);

    // A level file under this content folder's Resources: its faults, and its measures when it loads.
    std::vector<ContentFault> CheckLevelFile(const std::filesystem::path& file, LevelStats* stats = nullptr);

    // The content folder a level file belongs to: the folder holding the nearest "Resources" above it.
    // False when the file sits in no such folder.
    static bool FindContentRoot(const std::filesystem::path& levelFile, std::filesystem::path& contentRoot);

private:
    struct LevelEntry {
        std::string path;  // "Data/Levels/Day01/Level01"
        int day = 0;
    };

    std::string FileOf(const std::string& assetPath) const;
    // The series' level paths in play order, read from the files themselves so that one broken level
    // does not hide the others.
    std::vector<LevelEntry> ListLevels(std::vector<ContentFault>& faults) const;
    void CheckLevel(const LevelEntry& entry, std::vector<ContentFault>& faults, LevelStats* stats);
    // Every kind some checked level used has a tile template and a sprite.
    void CheckKindsUsed(std::vector<ContentFault>& faults);

    std::filesystem::path root;
    // Each kind some level uses, with the first level using it.
    std::vector<std::pair<TileType, std::string>> kindsUsed;
};
