#pragma once

#include <array>

#include <SDL_events.h>

#include "platform/sdl/PointerEvents.h"

namespace railslide::platform::sdl {

// Folds SDL's events into one frame's PointerEvents. A press and a release
// that arrive in the same frame are spread over two frames, so a quick tap is never lost; the
// events SDL synthesizes (mouse from touch, touch from mouse) are dropped, so one finger never
// counts twice.
class InputTracker {
public:
    // Window size in SDL's window units and in drawable pixels (they differ on high-DPI screens).
    void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
    // Starts a frame: clears the per-frame flags and applies what was held back from the last.
    void BeginFrame();
    void Handle(const SDL_Event& event);
    // Everything still pressed is cancelled (the window lost focus, the app went away).
    void CancelAll();

    const PointerEvents& Events() const { return events; }

private:
    struct Finger {
        SDL_FingerID id = 0;
        glm::vec2 position{0.0f};
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool endNextFrame = false;
    };

    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    Finger* FindFinger(SDL_FingerID id);
    void UpdateFirstTouch();

    PointerEvents events;
    glm::ivec2 windowSize{1};
    glm::ivec2 drawableSize{1};
    bool mouseUpNextFrame = false;
    std::array<Finger, 10> fingers{};
    int fingerCount = 0;
};

}  // namespace railslide::platform::sdl
