// The command line's own parsing: the window size ("--size WxH"). Accepted sizes are in range, and the
// text of an accepted size reads back as the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/gleam/GameOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int width = -7, height = -7;
    if (!ParseWindowSize(text, width, height)) {
        if (width != -7 || height != -7) std::abort();  // a refused size changes nothing
        return 0;
    }
    if (width < 1 || width > 8192 || height < 1 || height > 8192) std::abort();
    int w = 0, h = 0;
    if (!ParseWindowSize(std::to_string(width) + "x" + std::to_string(height), w, h) || w != width || h != height)
        std::abort();
    return 0;
}
