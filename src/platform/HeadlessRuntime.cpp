/*
 * Advances the game by whole fixed-length frames and feeds pointer input between them. Waits and
 * gestures all come down to calls of Frame.
 */
#include "platform/HeadlessRuntime.h"

#include "platform/core/Time.h"

namespace railslide::platform {

void HeadlessRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(FrameSeconds);
}

void HeadlessRuntime::RunFor(float seconds) {
    Step(Time::FramesFor(seconds, FrameSeconds));
}

bool HeadlessRuntime::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // With maxFrames at 0 no frame runs and done is not asked: the result is false.
    for (int i = 0; i < maxFrames; ++i) {
        Frame(FrameSeconds);
        if (done()) return true;
    }
    return false;
}

void HeadlessRuntime::Drag(Vec2 from, Vec2 to, int moveFrames, Pointer pointer) {
    const bool touch = pointer == Pointer::Touch;
    if (touch) {
        input.BeginTouch(0, from);
    } else {
        input.PressMouse(from);
    }
    Step();
    for (int i = 1; i <= moveFrames; ++i) {
        // With 4 move frames the pointer visits 1/4, 2/4, 3/4 and then all of the way; with 0 the
        // loop is skipped, so nothing divides by zero.
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames));
        if (touch) {
            input.MoveTouch(0, at);
        } else {
            input.MoveMouse(at);
        }
        Step();
    }
    if (touch) {
        input.EndTouch(0, to);
    } else {
        input.ReleaseMouse(to);
    }
    Step();
}

void HeadlessRuntime::Tap(Vec2 at, Pointer pointer) { Drag(at, at, 0, pointer); }

}  // namespace railslide::platform
