#pragma once

namespace railslide::platform {

// How much memory the process holds, as far as this build can tell.
struct MemoryUse {
    // Bytes the allocator has handed out and not had back; -1 where it cannot say.
    long long heapBytes = -1;
    // Bytes of the process in memory now, and at most so far; -1 where the system cannot say.
    long long residentBytes = -1;
    long long peakResidentBytes = -1;

    static MemoryUse Now();

    // Why the resident size in this build says little about the game's own use, or null when
    // it does: the address sanitizer keeps freed blocks aside and maps shadow memory of its own.
    static const char* ResidentCaveat();

    // Large blocks (the solver's tables of arrangements, a file being read) go back to the
    // system when they are freed. Left to itself the C library raises the size it maps
    // blocks at to the largest it has seen freed, so later large blocks come out of the
    // heap, where the holes they leave are seldom given back: a long session's resident size
    // then creeps up by the tens of megabytes with no more in use. Called once, at the start.
    static void ReturnLargeBlocksWhenFreed();
};

}  // namespace railslide::platform
