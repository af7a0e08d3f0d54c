#pragma once

#include <cstddef>
#include <utility>

#include "platform/motion/Coroutine.h"
#include "platform/motion/RoutineHandle.h"

namespace railslide::platform {

struct RoutineEntry;

// A timed routine: a coroutine that a component starts with StartRoutine and that the runtime
// steps once per frame. Nothing runs until it is started or awaited. Stopping it, or its owner
// going inactive or dying, destroys its frame, so locals' destructors run.
//
//     Routine Blink() {
//         co_await Seconds(0.4f);
//         gameObject.SetActive(false);
//     }
//     StartRoutine(Blink());
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // The run this coroutine belongs to; shared by a routine and every routine it awaits.
        RoutineEntry* entry = nullptr;
        // The routine waiting for this one to end, if it was awaited rather than started.
        Handle continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        // Frames come from recycled blocks, so starting a routine in steady play allocates
        // nothing once a routine of that size has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    // Awaiting a routine runs it inside the caller's run: the caller waits until it ends, and
    // stopping the caller stops it.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    ChildAwaiter operator co_await() & noexcept { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{*this}; }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

namespace detail {
void SuspendForFrame(Routine::Handle self) noexcept;
void SuspendForSeconds(Routine::Handle self, float seconds) noexcept;
void SuspendUntil(Routine::Handle self, bool (*test)(void*), void* context) noexcept;
void SuspendForRoutine(Routine::Handle self, RoutineHandle awaited) noexcept;
}  // namespace detail

// Resumes in the routines slot of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const noexcept { detail::SuspendForFrame(self); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame by which this much scaled time has passed, counted from the
// frame after the one it began in (the same count tweens use, so a wait and a tween of equal
// length end in the same frame). Zero or less waits one frame.
struct Seconds {
    explicit Seconds(float value) : seconds(value) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const noexcept { detail::SuspendForSeconds(self, seconds); }
    void await_resume() const noexcept {}
    float seconds;
};

// Goes on at once if the condition already holds; otherwise tests it once per frame from the
// next frame on.
template <typename Condition>
struct WaitUntil {
    explicit WaitUntil(Condition c) : condition(std::move(c)) {}
    bool await_ready() { return static_cast<bool>(condition()); }
    void await_suspend(Routine::Handle self) noexcept { detail::SuspendUntil(self, &Test, this); }
    void await_resume() const noexcept {}

    static bool Test(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->condition()); }
    Condition condition;
};

struct RoutineHandle::Awaiter {
    RoutineHandle awaited;
    bool await_ready() const { return !awaited.IsRunning(); }
    void await_suspend(Routine::Handle self) const noexcept { detail::SuspendForRoutine(self, awaited); }
    void await_resume() const noexcept {}
};

inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{*this}; }

}  // namespace railslide::platform
