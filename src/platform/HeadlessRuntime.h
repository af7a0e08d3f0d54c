#pragma once

#include <cstdint>
#include <functional>

#include "platform/Runtime.h"
#include "platform/core/Math.h"

namespace railslide::platform {

// The runtime of tests and scripts: no window, fixed 1/60 s frames, input fed by the caller.
// The same seed and the same input give the same play.
class HeadlessRuntime : public Runtime {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessRuntime() = default;

    void Step(int frames = 1);
    // Steps the frames after which a wait of this many seconds, started before, is over
    // (at time scale 1).
    void RunFor(float seconds);
    // Steps until `done` holds (tested after each frame); false if it still did not after
    // `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    enum class Pointer { Mouse, Touch };
    // A press at `from`, `moveFrames` frames of even movement, and a release at `to`, each in
    // its own frame: moveFrames + 2 frames in all.
    void Drag(Vec2 from, Vec2 to, int moveFrames = 4, Pointer pointer = Pointer::Mouse);
    // A press and a release at one point, in two frames.
    void Tap(Vec2 at, Pointer pointer = Pointer::Mouse);
};

}  // namespace railslide::platform
