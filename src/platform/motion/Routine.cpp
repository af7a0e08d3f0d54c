/*
 * Supplies the memory for coroutine frames and passes control between a routine, the routines it
 * awaits and the runner. Each suspend hook notes in the shared RoutineEntry which coroutine
 * stopped and what it waits for, and the runner later resumes entry->current. Awaiting a child
 * jumps straight into it, and its end jumps straight back. The promise's entry must be set before
 * a body runs, because the hooks reach the run through it.
 */
#include "platform/motion/Routine.h"

#include <exception>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/motion/RoutineRunner.h"

namespace railslide::platform {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Recycled blocks are poisoned while free, so the sanitizer still catches a use of a frame
// after its routine ended.
void Poison(void* p, std::size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
void Unpoison(void* p, std::size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Free lists of coroutine frames by size class. Blocks link through their own first bytes.
class FrameBlocks {
public:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t Classes = 64;  // frames up to 4 KiB are recycled

    ~FrameBlocks() {
        for (std::size_t c = 0; c < Classes; ++c) {
            while (Block* b = heads[c]) {
                // The link sits inside the poisoned block, so the block is opened before next is
                // read.
                Unpoison(b, (c + 1) * Granule);
                heads[c] = b->next;
                ::operator delete(b);
            }
        }
    }

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= Classes) return ::operator new(size);
        if (Block* b = heads[c]) {
            Unpoison(b, (c + 1) * Granule);
            heads[c] = b->next;
            return b;
        }
        // Allocates the whole class size, not just size, so that a later frame of the same class
        // fits: 200 bytes falls in class 3 and takes a 256-byte block.
        return ::operator new((c + 1) * Granule);
    }

    void Free(void* frame, std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= Classes) {
            ::operator delete(frame);
            return;
        }
        Block* b = static_cast<Block*>(frame);
        b->next = heads[c];
        heads[c] = b;
        // Poisoning comes last because the link above is written into the same bytes.
        Poison(b, (c + 1) * Granule);
    }

private:
    struct Block {
        Block* next;
    };
    // Sizes 1 to 64 give class 0 and 65 gives class 1; 4096 gives 63, the last recycled class, and
    // 4097 goes to the plain heap.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }
    Block* heads[Classes] = {};
};

FrameBlocks& Blocks() {
    static FrameBlocks blocks;
    return blocks;
}

RoutineEntry* EntryOf(Routine::Handle self) { return self.promise().entry; }

void Suspend(RoutineEntry* entry, Routine::Handle self, RoutineEntry::Wait wait) {
    entry->current = self;
    entry->wait = wait;
    // Step compares this with the current frame so that a wait cannot end in the frame it began.
    entry->waitFrame = entry->time->frameCount;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Blocks().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Blocks().Free(frame, size); }

void Routine::promise_type::unhandled_exception() const noexcept {
    // A failing routine ends like one that returned; the frame goes on.
    try {
        // Rethrowing gives access to the exception's type. Once this function returns, the
        // coroutine goes to its final suspend, so a waiting parent continues.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    // A root has no continuation, and a stopped run must not go on into its parent. In both cases
    // control falls back to RoutineRunner::Resume, which finishes the run.
    if (p.continuation && p.entry && !p.entry->stopRequested) {
        p.entry->current = p.continuation;
        return p.continuation;
    }
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineEntry* entry = EntryOf(parent);
    promise_type& p = child.handle.promise();
    // The child shares its parent's entry, so whatever it waits for holds up the whole run.
    p.entry = entry;
    p.continuation = parent;
    entry->current = child.handle;
    entry->wait = RoutineEntry::Wait::None;
    // The child's body is not entered once a stop is pending; Resume then ends the run.
    if (entry->stopRequested) return coro::noop_coroutine();
    return child.handle;
}

namespace detail {

void SuspendForFrame(Routine::Handle self) noexcept { Suspend(EntryOf(self), self, RoutineEntry::Wait::Frame); }

void SuspendForSeconds(Routine::Handle self, float seconds) noexcept {
    RoutineEntry* entry = EntryOf(self);
    Suspend(entry, self, RoutineEntry::Wait::Seconds);
    // Counting restarts for each wait, since the entry is reused by successive waits of the run.
    entry->elapsed = 0.0;
    entry->duration = seconds;
}

void SuspendUntil(Routine::Handle self, bool (*test)(void*), void* context) noexcept {
    RoutineEntry* entry = EntryOf(self);
    Suspend(entry, self, RoutineEntry::Wait::Until);
    entry->until = test;
    // The context is the awaiter object itself, so it is valid only while the coroutine stays
    // suspended on it.
    entry->untilContext = context;
}

void SuspendForRoutine(Routine::Handle self, RoutineHandle awaited) noexcept {
    RoutineEntry* entry = EntryOf(self);
    Suspend(entry, self, RoutineEntry::Wait::Routine);
    entry->awaited = awaited;
}

}  // namespace detail

}  // namespace railslide::platform
