// The shop's stored RV table ("nagradni_videa_raspored"): a JSON object of category entries. What parses
// must write back to a text that parses to the same entries, in the same order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Trellis/Shop/ShopCategoryRVTable.h"

using Marlow::Trellis::Shop::ShopCategoryRVTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto entries = ShopCategoryRVTable::Parse(text, problem);
    if (!entries) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = ShopCategoryRVTable::Write(*entries);
    std::string again;
    const auto reread = ShopCategoryRVTable::Parse(written, again);
    if (!reread || reread->size() != entries->size()) std::abort();
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto& [name, entry] = (*entries)[i];
        const auto& [name2, entry2] = (*reread)[i];
        if (name != name2 || entry.WatchRv != entry2.WatchRv || entry.LastUpdatedTicks != entry2.LastUpdatedTicks)
            std::abort();
    }
    return 0;
}
