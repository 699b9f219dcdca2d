// levelcheck: checks the level series of a content folder, or one level file.
//
//   levelcheck CONTENT_DIR           one line per fault ("file: cell (column, row): what is wrong");
//                                    exits 1 when there is any, 0 when the content is sound
//   levelcheck LEVEL.json            the same for one level file under a content folder's Resources
//                                    (the content it names is looked up in that folder)
//   levelcheck --stats PATH          each level's tile count, columns, kinds and the fewest taps that
//                                    clear it, then the faults, if any (exit code as above)
// A command line it refuses exits 2.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/levelcheck/ContentChecker.h"
#include "tools/levelcheck/StatsReport.h"

int main(int argc, char** argv) {
    CLI::App cli{
        "Checks that every level of a content folder (or one level file) can be finished and that what "
        "it names exists."};
    cli.set_version_flag("--version", "levelcheck " GLEAM_VERSION);
    bool stats = false;
    std::string path;
    cli.add_flag("--stats", stats, "Also print each level's measures (tiles, columns, kinds, fewest taps)");
    cli.add_option("PATH", path, "A content folder, or a level file under a content folder's Resources")
        ->required()
        ->check(CLI::ExistingPath);
    try {
        cli.parse(argc, argv);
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
    if (folder && stats) {
        PrintStats(checker.Stats(&faults), std::cout);
    } else if (folder) {
        faults = checker.Check();
    } else {
        LevelStats level;
        faults = checker.CheckLevelFile(path, &level);
        if (stats)
            PrintStats(level.path.empty() ? std::vector<LevelStats>{} : std::vector<LevelStats>{level}, std::cout);
    }
    for (const ContentFault& fault : faults) std::cout << fault.Line() << "\n";
    if (!stats && faults.empty()) std::cout << "levelcheck: " << path << ": no faults\n";
    return faults.empty() ? 0 : 1;
}
