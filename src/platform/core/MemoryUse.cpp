#include "platform/core/MemoryUse.h"

#include <cstdio>

// gcc says so with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define RAILSLIDE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAILSLIDE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(RAILSLIDE_ADDRESS_SANITIZER)
#include <cstddef>
// The sanitizer's own count of the bytes it has handed out; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace railslide::platform {

MemoryUse MemoryUse::Now() {
    MemoryUse use;
#if defined(RAILSLIDE_ADDRESS_SANITIZER)
    use.heapBytes = static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    use.heapBytes = static_cast<long long>(heap.uordblks + heap.hblkhd);
#endif
#if defined(__linux__)
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long long pages = 0, resident = 0;
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) == 2) use.residentBytes = resident * sysconf(_SC_PAGESIZE);
        std::fclose(statm);
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) use.peakResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
#endif
    return use;
}

const char* MemoryUse::ResidentCaveat() {
#if defined(RAILSLIDE_ADDRESS_SANITIZER)
    return "the address sanitizer holds freed blocks in quarantine and maps its own shadow memory";
#else
    return nullptr;
#endif
}

void MemoryUse::ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__) && !defined(RAILSLIDE_ADDRESS_SANITIZER)
    // Setting the size fixes it: blocks from 128 KiB up are mapped, and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace railslide::platform
