#pragma once
// Heap allocations counted for a benchmark program: linking `bench_counted_allocations` replaces the
// program's operator new and delete with ones that count every allocation.
#include <cstdint>

std::uint64_t CountedAllocations();
