#pragma once
// RVEntry: one category's line of the stored RV table.
#include <cstdint>

namespace Marlow::Trellis::Shop {

class RVEntry {
public:
    bool WatchRv = false;                // the category's next item must be paid with a video
    std::int64_t LastUpdatedTicks = 0;  // local time of the last change of WatchRv, in 100 ns ticks since 0001-01-01
};

}  // namespace Marlow::Trellis::Shop
