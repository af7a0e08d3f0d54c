#include "Allocations.h"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
// Out of line, so the compiler does not pair the free below with the new it inlined.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

namespace railslide::bench {
long Allocations() { return allocations; }
}  // namespace railslide::bench

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
