/*
 * Replaces global operator new and delete with versions that keep running totals in three plain
 * counters. The forms of new here end in Counted, which adds a block's usable size, and those of
 * delete end in Release, which subtracts it before the block is freed.
 */
#include "support/AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
long liveBytes = 0;
long peakBytes = 0;

void* Counted(void* p) noexcept {
    if (!p) return p;
    ++allocations;
    // The usable size can exceed the size requested; Release measures the block the same way, so
    // both sides cancel.
    liveBytes += static_cast<long>(malloc_usable_size(p));
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return p;
}

// Out of line, so the compiler does not pair the free below with the new it inlined.
[[gnu::noinline]] void Release(void* p) noexcept {
    if (p) liveBytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

namespace railslide::testing {
long Allocations() { return allocations; }
long LiveBytes() { return liveBytes; }
long PeakBytes() { return peakBytes; }
}  // namespace railslide::testing

void* operator new(std::size_t size) {
    // malloc(0) may return null, which would be thrown as bad_alloc.
    if (void* p = Counted(std::malloc(size ? size : 1))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
