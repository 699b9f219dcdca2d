/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared counter
 * at each request. The library's array forms call these, so they count too. Frees leave the count
 * alone: subtract two readings to measure a stretch of code.
 */
#include "bench/support/CountedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by other files' static constructors can already count.
std::atomic<std::uint64_t> allocations{0};
}

std::uint64_t CountedAllocations() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16
    // become 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
// The nothrow forms too (std::stable_sort's buffer uses them): left to the library, their blocks would be
// freed by the delete below, which a sanitizer reports as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
// free accepts blocks from both malloc and aligned_alloc, so size and alignment can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
