// The stored inventory lists ("torbicka", "vec_videno"): a JSON array of strings. What parses must write
// back to a text that parses to the same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Trellis/Inventory/IdListJson.h"

using Marlow::Trellis::Inventory::IdListJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto ids = IdListJson::Parse(text, &problem);
    if (!ids) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto again = IdListJson::Parse(IdListJson::Write(*ids));
    if (!again || *again != *ids) std::abort();
    return 0;
}
