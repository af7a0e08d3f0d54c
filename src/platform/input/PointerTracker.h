#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/input/PointerEvents.h"

namespace railslide::platform {

// The finger and mouse bookkeeping of a window or a page: its host hands over what the system
// reports, already in drawable pixels, and this folds it into one frame's PointerEvents. A
// press and a release that arrive in the same frame are spread over two frames, so a quick
// tap is never lost. Up to ten fingers are followed; the first one down is the touch the game
// reads.
class PointerTracker {
public:
    using FingerId = std::int64_t;

    // Starts a frame: clears the per-frame flags and applies what was held back from the last.
    void BeginFrame();

    void FingerDown(FingerId id, glm::vec2 at);
    void FingerMove(FingerId id, glm::vec2 at);
    void FingerUp(FingerId id, glm::vec2 at);
    void FingerCancel(FingerId id);

    // The primary mouse button and the pointer's moves.
    void MouseDown(glm::vec2 at);
    void MouseMove(glm::vec2 at);
    void MouseUp(glm::vec2 at);

    // Everything still pressed is cancelled (the window lost focus, the page went away).
    void CancelAll();

    // The host sets the keys, the window's flags and the drawable size here itself.
    PointerEvents& Events() { return events; }
    const PointerEvents& Events() const { return events; }

private:
    struct Finger {
        FingerId id = 0;
        glm::vec2 position{0.0f};
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool endNextFrame = false;
    };

    Finger* Find(FingerId id);
    void UpdateFirstTouch();

    PointerEvents events;
    bool mouseUpNextFrame = false;
    std::array<Finger, 10> fingers{};
    int fingerCount = 0;
};

}  // namespace railslide::platform
