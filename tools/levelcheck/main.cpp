// levelcheck: checks the level series of a content folder, or one level file.
//
//   levelcheck CONTENT_DIR           one line per fault ("file: cell (column, row): what is wrong");
//                                    exits 1 when there is any, 0 when the content is sound
//   levelcheck LEVEL.json            the same for one level file under a content folder's Resources
//                                    (the content it names is looked up in that folder)
//   levelcheck --stats PATH          each level's measures (tiles, kinds, columns, rows, how deep each
//                                    kind is buried, the first taps that keep the fewest taps, tap size)
//                                    and its difficulty score (Difficulty.h), then the faults, if any
//                                    (exit code as above)
//   levelcheck --stats --plot F.png PATH   also draws the score against the level number into F.png
// A command line it refuses exits 2.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/levelcheck/ContentChecker.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/ScorePlot.h"
#include "tools/levelcheck/StatsReport.h"

int main(int argc, char** argv) {
    CLI::App cli{
        "Checks that every level of a content folder (or one level file) can be finished and that what "
        "it names exists."};
    cli.set_version_flag("--version", "levelcheck " GLEAM_VERSION);
    bool stats = false;
    std::string path, plot;
    cli.add_flag("--stats", stats,
                 std::string("Also print each level's measures (tiles, kinds, columns, rows, buried depth per kind, "
                             "safe first taps, tap size in points) and its difficulty: ") +
                     DifficultyFormula);
    cli.add_option("--plot", plot, "With --stats: write a PNG of the score against the level number to this file")
        ->type_name("FILE");
    cli.add_option("PATH", path, "A content folder, or a level file under a content folder's Resources")
        ->required()
        ->check(CLI::ExistingPath);
    try {
        cli.parse(argc, argv);
        if (!plot.empty() && !stats) throw CLI::ValidationError("--plot", "draws the scores of --stats: give --stats too");
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }

    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    std::filesystem::path content = path;
    if (folder && !std::filesystem::is_directory(content / "Resources", ec)) {
        std::cout << path << ": is not a content folder: it holds no Resources folder\n";
        return 1;
    }
    if (!folder && !ContentChecker::FindContentRoot(path, content)) {
        std::cout << path << ": is not in a content folder: no folder above it is named Resources\n";
        return 1;
    }

    // The engine's own messages become fault lines; they are not echoed on their own.
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    ContentChecker checker(content);
    std::vector<ContentFault> faults;
    std::vector<LevelStats> measured;
    if (folder && stats) {
        measured = checker.Stats(&faults);
    } else if (folder) {
        faults = checker.Check();
    } else {
        LevelStats level;
        faults = checker.CheckLevelFile(path, &level);
        if (!level.path.empty()) measured.push_back(level);
    }
    if (stats) PrintStats(measured, std::cout);
    for (const ContentFault& fault : faults) std::cout << fault.Line() << "\n";
    if (!plot.empty()) {
        std::string error;
        if (!WriteScorePlot(measured, plot, error)) {
            std::cout << plot << ": " << error << "\n";
            return 1;
        }
        std::cout << "levelcheck: the scores are plotted in " << plot << "\n";
    }
    if (!stats && faults.empty()) std::cout << "levelcheck: " << path << ": no faults\n";
    return faults.empty() ? 0 : 1;
}
