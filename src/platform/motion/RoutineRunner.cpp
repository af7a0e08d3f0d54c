/*
 * Runs started routines and decides when each one continues or ends. Start takes a recycled entry,
 * links it into its owner's list, queues a ticket and runs the body to its first suspension; Step
 * then checks the tickets once per frame and resumes those whose wait is over. Normal ends and
 * stops meet in Finish, which destroys the frame. A frame with code on the stack (running > 0)
 * must not be destroyed, so a stop only marks it. Handles and tickets pair a slot with a
 * generation, so old ones do not match a reused entry.
 */
#include "platform/motion/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "platform/Runtime.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

RoutineRunner::RoutineRunner(std::uint32_t runtimeSerial, const Time& time) : runtimeSerial(runtimeSerial), time(time) {
    entries.reserve(64);
    freeSlots.reserve(64);
    order.reserve(64);
}

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        // Entries are allocated singly so that their addresses hold when the vector grows;
        // promises and callers on the stack keep pointers to them.
        entries.push_back(std::make_unique<RoutineEntry>());
        entries.back()->slot = slot;
        // With room for every slot, the push_back in Finish does not have to allocate.
        freeSlots.reserve(entries.capacity());
        order.reserve(entries.capacity());
    }
    RoutineEntry& e = *entries[slot];
    e.root = routine.Release();
    e.current = e.root;
    e.owner = &owner;
    e.active = true;
    e.stopRequested = false;
    e.running = 0;
    e.wait = RoutineEntry::Wait::None;
    e.time = &time;
    // Must precede Resume, because the first co_await in the body looks up its entry here.
    e.root.promise().entry = &e;
    ++owner.routineCount;
    e.previousOfOwner = RoutineEntry::NoSlot;
    e.nextOfOwner = owner.firstRoutine;
    if (e.nextOfOwner != RoutineEntry::NoSlot) entries[e.nextOfOwner]->previousOfOwner = slot;
    owner.firstRoutine = slot;
    // Queued before the body runs, so routines that the body starts come after it in the order.
    order.push_back({slot, e.generation});
    // Built before Resume: a routine that ends without waiting raises the generation there, and
    // the returned handle then correctly reads as not running.
    const RoutineHandle handle(runtimeSerial, slot, e.generation);
    Resume(e);
    return handle;
}

RoutineEntry* RoutineRunner::Lookup(const RoutineHandle& handle) const {
    if (handle.runtimeSerial != runtimeSerial || handle.slot >= entries.size()) return nullptr;
    RoutineEntry* e = entries[handle.slot].get();
    if (!e->active || e->generation != handle.generation) return nullptr;
    return e;
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const {
    const RoutineEntry* e = Lookup(handle);
    // A run marked to stop already counts as ended, even while its code is still on the stack.
    return e && !e->stopRequested;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    RoutineEntry* e = Lookup(handle);
    if (!e) return;
    // This is the case of a routine stopping itself. Its code goes on to the next suspension, and
    // Resume finishes it there.
    if (e->running > 0) {
        e->stopRequested = true;
        return;
    }
    Finish(*e);
}

void RoutineRunner::StopAll(const Component& owner) {
    // A finished frame's destructors may stop or start routines of this owner, so the walk
    // starts again from the newest after each one; runs on the stack are only marked.
    for (std::uint32_t slot = owner.firstRoutine; slot != RoutineEntry::NoSlot;) {
        RoutineEntry& e = *entries[slot];
        if (e.running > 0) {
            e.stopRequested = true;
            // A marked run stays linked, so the walk must step past it; Finish below unlinks its
            // entry instead.
            slot = e.nextOfOwner;
            continue;
        }
        Finish(e);
        slot = owner.firstRoutine;
    }
}

void RoutineRunner::StopEverything() {
    // The size is read on every turn because destructors run by Finish may start routines and add
    // entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        RoutineEntry& e = *entries[i];
        if (e.active && e.running == 0) Finish(e);
    }
}

void RoutineRunner::Resume(RoutineEntry& e) {
    ++e.running;
    e.current.resume();
    --e.running;
    // The root is asked, not current, because one resume() can pass through several nested
    // routines: a child that ends hands control to its parent before the call returns.
    if (e.running == 0 && e.active && (e.stopRequested || e.root.done())) Finish(e);
}

void RoutineRunner::Finish(RoutineEntry& e) {
    if (!e.active) return;
    // Retire the run before its frame goes, so anything the frame's destructors do (stop this
    // handle again, start new routines) sees it ended.
    e.active = false;
    // From here on, existing handles and tickets for this run no longer match.
    ++e.generation;
    Routine::Handle root = std::exchange(e.root, {});
    e.current = {};
    e.wait = RoutineEntry::Wait::None;
    e.stopRequested = false;
    e.until = nullptr;
    e.untilContext = nullptr;
    if (Component* owner = e.owner) {
        --owner->routineCount;
        // Unlinks the entry from the owner's list without a search; with no previous entry it was
        // the head.
        if (e.previousOfOwner != RoutineEntry::NoSlot) {
            entries[e.previousOfOwner]->nextOfOwner = e.nextOfOwner;
        } else {
            owner->firstRoutine = e.nextOfOwner;
        }
        if (e.nextOfOwner != RoutineEntry::NoSlot) entries[e.nextOfOwner]->previousOfOwner = e.previousOfOwner;
    }
    e.nextOfOwner = e.previousOfOwner = RoutineEntry::NoSlot;
    e.owner = nullptr;
    root.destroy();
    // The slot is given back only after the destructors have run, so a routine they start takes a
    // different entry.
    freeSlots.push_back(e.slot);
}

void RoutineRunner::Step() {
    const int frame = time.frameCount;
    const float dt = time.deltaTime;
    // Runs started during this pass have already run to their first suspension; they wait
    // for the next pass.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a resumed routine may start others and make order reallocate.
        const Ticket ticket = order[i];
        RoutineEntry& e = *entries[ticket.slot];
        if (!e.active || e.generation != ticket.generation || e.stopRequested || e.running > 0) continue;
        bool ready = false;
        switch (e.wait) {
            case RoutineEntry::Wait::None:
                ready = true;
                break;
            case RoutineEntry::Wait::Frame:
                // A wait begun in frame 10 is over in frame 11 at the earliest, even if Step runs
                // later in frame 10.
                ready = frame > e.waitFrame;
                break;
            case RoutineEntry::Wait::Seconds:
                if (frame > e.waitFrame) {
                    // The starting frame's time is not counted. For 0.25 s begun in frame 10 with
                    // steps of 0.125 s, elapsed reaches 0.25 in frame 12.
                    e.elapsed += dt;
                    ready = Time::HasElapsed(e.elapsed, e.duration);
                }
                break;
            case RoutineEntry::Wait::Until:
                if (frame > e.waitFrame) {
                    // The condition lives in the frame; it must not be destroyed under it.
                    ++e.running;
                    ready = e.until(e.untilContext);
                    --e.running;
                    // A stop made by the condition was only marked, so the run is finished here
                    // and the test result is dropped.
                    if (e.stopRequested) {
                        Finish(e);
                        continue;
                    }
                }
                break;
            case RoutineEntry::Wait::Routine:
                // Has no frame check: if the awaited run ended earlier in this pass, the waiter
                // goes on in the same pass; a waiter placed ahead of it goes on in the next.
                ready = !IsRunning(e.awaited);
                break;
        }
        if (!ready) continue;
        // Cleared first, because the resumed code records its next wait in the same field.
        e.wait = RoutineEntry::Wait::None;
        Resume(e);
    }
    // Removal waits until the loop is over so the indices stay valid, and it keeps the remaining
    // tickets in starting order.
    std::erase_if(order, [this](const Ticket& t) {
        const RoutineEntry& e = *entries[t.slot];
        return !e.active || e.generation != t.generation;
    });
}

int RoutineRunner::RunningCount() const {
    int n = 0;
    for (const auto& e : entries) n += e->active && !e->stopRequested ? 1 : 0;
    return n;
}

}  // namespace railslide::platform

namespace railslide::platform {

// A handle finds its runner through the current runtime, matched by serial.
namespace {
RoutineRunner* RunnerOf(std::uint32_t serial) {
    Runtime* rt = Runtime::CurrentOrNull();
    // The serial check keeps a handle from an earlier runtime away from the current one's slots.
    return rt && rt->Serial() == serial ? &rt->routines : nullptr;
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    RoutineRunner* runner = RunnerOf(runtimeSerial);
    return runner && runner->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (RoutineRunner* runner = RunnerOf(runtimeSerial)) runner->Stop(*this);
}

}  // namespace railslide::platform
