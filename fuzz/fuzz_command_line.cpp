// The command line: the whole option parser over words split at NUL bytes, and the window size
// ("--size WxH") on the text as it is. A command line is refused (exit 2) or answered (--help, --version:
// exit 0) with a message, or gives options that are all in range; an accepted size reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "apps/gleam/GameOptions.h"

namespace {

void CheckWindowSize(const std::string& text) {
    int width = -7, height = -7;
    if (!ParseWindowSize(text, width, height)) {
        if (width != -7 || height != -7) std::abort();  // a refused size changes nothing
        return;
    }
    if (width < 1 || width > MaxWindowSide || height < 1 || height > MaxWindowSide) std::abort();
    int w = 0, h = 0;
    if (!ParseWindowSize(std::to_string(width) + "x" + std::to_string(height), w, h) || w != width || h != height)
        std::abort();
}

void CheckCommandLine(const std::string& text) {
    std::vector<std::string> words{"gleam"};
    std::string word;
    for (char c : text) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    const auto parsed = ParseGameOptions(static_cast<int>(argv.size()), argv.data());
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        if ((exit->status != 0 && exit->status != 2) || exit->text.empty()) std::abort();
        return;
    }
    const GameOptions& o = std::get<GameOptions>(parsed);
    if (o.levels != -1 && (o.levels < 1 || o.levels > MaxLevels)) std::abort();
    if (o.frames != -1 && o.frames < 1) std::abort();
    if (o.width < 1 || o.width > MaxWindowSide || o.height < 1 || o.height > MaxWindowSide) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckWindowSize(text);
    CheckCommandLine(text);
    return 0;
}
