#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/motion/RoutineHandle.h"

namespace railslide::platform {

class Component;
class Time;

// One run of a started routine: the coroutine it began with, the innermost routine it is
// currently inside (it may be awaiting a nested one), and what that one waits for.
struct RoutineEntry {
    enum class Wait { None, Frame, Seconds, Until, Routine };

    Routine::Handle root;
    Routine::Handle current;
    Component* owner = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    // The owner's other running routines (slots), newest first.
    std::uint32_t nextOfOwner = NoSlot;
    std::uint32_t previousOfOwner = NoSlot;
    static constexpr std::uint32_t NoSlot = ~std::uint32_t{0};
    bool active = false;
    // Set when a run is stopped while its code is on the stack; the frame is destroyed as soon
    // as it next suspends.
    bool stopRequested = false;
    int running = 0;

    Wait wait = Wait::None;
    int waitFrame = 0;
    double elapsed = 0.0;
    float duration = 0.0f;
    bool (*until)(void*) = nullptr;
    void* untilContext = nullptr;
    RoutineHandle awaited;
    const Time* time = nullptr;
};

// Owns every running routine of a runtime and steps them in the order they were started.
// Entries and their slots are recycled, so steady play allocates nothing here.
class RoutineRunner {
public:
    RoutineRunner(std::uint32_t runtimeSerial, const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first suspension, in the caller's frame.
    RoutineHandle Start(Component& owner, Routine routine);
    bool IsRunning(const RoutineHandle& handle) const;
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    // Stops everything, as when the runtime shuts down.
    void StopEverything();

    // The routines slot of a frame: resumes every run whose wait is over.
    void Step();

    int RunningCount() const;

private:
    RoutineEntry* Lookup(const RoutineHandle& handle) const;
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);

    struct Ticket {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    std::uint32_t runtimeSerial;
    const Time& time;
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Ticket> order;
};

}  // namespace railslide::platform
