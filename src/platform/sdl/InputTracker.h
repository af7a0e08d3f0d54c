#pragma once

#include <SDL_events.h>

#include "platform/input/PointerEvents.h"
#include "platform/input/PointerTracker.h"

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

    // The key code that the tracker reads as `key`.
    static SDL_Keycode KeycodeOf(Key key);

    // Window events that a script made carry this in data1. A tracker told to follow only
    // those leaves focus and visibility to the script: the screen a test runs on may move the
    // focus between its windows at any moment, and a script must play the same every time.
    static constexpr Sint32 ScriptedMark = 0x52534c44;
    void FollowOnlyScriptedWindowChanges(bool only) { onlyScripted = only; }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    PointerTracker tracker;
    glm::ivec2 windowSize{1};
    glm::ivec2 drawableSize{1};
    bool onlyScripted = false;
};

}  // namespace railslide::platform::sdl
