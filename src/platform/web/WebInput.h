#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/sdl/PointerEvents.h"

namespace railslide::platform::web {

// Folds the page's touch and mouse events into one frame's PointerEvents, as the window does
// with SDL's: a press and a release in the same frame are spread over two frames, and the
// mouse events a browser makes up from a finger are dropped, so one finger never counts twice.
// Positions come in the canvas's CSS pixels and leave in drawable pixels, y up.
class WebInput {
public:
    enum class Phase { Start, Move, End, Cancel };

    void SetSizes(glm::vec2 cssSize, glm::ivec2 drawable);
    void BeginFrame();
    void Touch(Phase phase, long id, glm::vec2 css, double nowMs);
    void MouseDown(glm::vec2 css, double nowMs);
    void MouseMove(glm::vec2 css, double nowMs);
    void MouseUp(glm::vec2 css, double nowMs);
    void Back() { events.back = true; }
    void ZKey() { events.zKey = true; }
    void BackspaceKey() { events.backspaceKey = true; }
    // The page went away (hidden, lost focus): everything pressed is cancelled.
    void CancelAll();

    const sdl::PointerEvents& Events() const { return events; }

    // After a touch, mouse events for this long are the browser's echo of it.
    static constexpr double TouchEchoMs = 800.0;

private:
    struct Finger {
        long id = 0;
        glm::vec2 position{0.0f};
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool endNextFrame = false;
    };

    glm::vec2 ToDrawable(glm::vec2 css) const;
    Finger* Find(long id);
    void UpdateFirstTouch();
    bool MouseIsEcho(double nowMs) const { return nowMs - lastTouchMs < TouchEchoMs; }

    sdl::PointerEvents events;
    glm::vec2 cssSize{1.0f};
    glm::ivec2 drawableSize{1};
    bool mouseUpNextFrame = false;
    double lastTouchMs = -1e9;
    std::array<Finger, 10> fingers{};
    int fingerCount = 0;
};

}  // namespace railslide::platform::web
