#pragma once

#include <cstdint>

#include "platform/motion/Coroutine.h"

namespace railslide::platform {

class Runtime;

// Names one run of a routine. Cheap to copy; once the routine has ended or been stopped the
// handle reads as not running, and stopping it again does nothing. A handle kept past its
// runtime simply reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    void Stop() const;

    // Waiting on a handle does not tie the two routines together: stopping the waiter leaves
    // the awaited routine running. Use co_await on the Routine itself for that.
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class RoutineRunner;
    RoutineHandle(std::uint32_t runtimeSerial, std::uint32_t slot, std::uint32_t generation)
        : runtimeSerial(runtimeSerial), slot(slot), generation(generation) {}

    std::uint32_t runtimeSerial = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace railslide::platform
