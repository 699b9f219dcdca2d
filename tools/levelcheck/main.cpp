// levelcheck: checks the level series of a content folder.
//
//   levelcheck CONTENT_DIR           one line per fault ("file: cell (column, row): what is wrong");
//                                    exits 1 when there is any, 0 when the content is sound
//   levelcheck --stats CONTENT_DIR   each level's tile count, columns, kinds and the fewest taps that
//                                    clear it, then the faults, if any (exit code as above)
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tools/levelcheck/ContentChecker.h"
#include "tools/levelcheck/StatsReport.h"

int main(int argc, char** argv) {
    bool stats = false;
    std::string content;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stats")
            stats = true;
        else if (content.empty() && !arg.empty() && arg[0] != '-')
            content = arg;
        else {
            std::cerr << "levelcheck: unknown argument '" << arg << "'\n";
            content.clear();
            break;
        }
    }
    if (content.empty()) {
        std::cerr << "usage: levelcheck [--stats] CONTENT_DIR\n";
        return 2;
    }

    // The engine's own messages become fault lines; they are not echoed on their own.
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    ContentChecker checker(content);
    std::vector<ContentFault> faults;
    if (stats) {
        const std::vector<LevelStats> levels = checker.Stats(&faults);
        PrintStats(levels, std::cout);
    } else {
        faults = checker.Check();
    }
    for (const ContentFault& fault : faults) std::cout << fault.Line() << "\n";
    if (!stats && faults.empty()) std::cout << "levelcheck: " << content << ": no faults\n";
    return faults.empty() ? 0 : 1;
}
