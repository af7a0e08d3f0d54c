#pragma once

#include <SDL_events.h>

#include "platform/PointerEvents.h"
#include "platform/PointerTracker.h"

namespace railslide::platform::sdl {

// Folds SDL's events into one frame's PointerEvents through the engine's PointerTracker (a
// press and a release in the same frame are spread over two frames); the events SDL
// synthesizes (mouse from touch, touch from mouse) are dropped, so one finger never counts
// twice.
class InputTracker {
public:
    // Window size in SDL's window units and in drawable pixels (they differ on high-DPI screens).
    void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
    // Starts a frame: clears the per-frame flags and applies what was held back from the last.
    void BeginFrame() { tracker.BeginFrame(); }
    void Handle(const SDL_Event& event);
    // Everything still pressed is cancelled (the window lost focus, the app went away).
    void CancelAll() { tracker.CancelAll(); }

    const PointerEvents& Events() const { return tracker.Events(); }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    PointerTracker tracker;
    glm::ivec2 windowSize{1};
    glm::ivec2 drawableSize{1};
};

}  // namespace railslide::platform::sdl
