#pragma once

#include <glm/vec2.hpp>

#include "platform/input/PointerEvents.h"
#include "platform/input/PointerTracker.h"

namespace railslide::platform::web {

// Folds the page's touch and mouse events into one frame's PointerEvents through the engine's
// PointerTracker, as the window does with SDL's (a press and a release in the same frame are
// spread over two frames); the mouse events a browser makes up from a finger are dropped, so
// one finger never counts twice. Positions come in the canvas's CSS pixels and leave in
// drawable pixels, y up.
class WebInput {
public:
    enum class Phase { Start, Move, End, Cancel };

    void SetSizes(glm::vec2 cssSize, glm::ivec2 drawable);
    void BeginFrame() { tracker.BeginFrame(); }
    void Touch(Phase phase, long id, glm::vec2 css, double nowMs);
    void MouseDown(glm::vec2 css, double nowMs);
    void MouseMove(glm::vec2 css, double nowMs);
    void MouseUp(glm::vec2 css, double nowMs);
    void KeyPress(Key key) { tracker.Events().keys[static_cast<std::size_t>(key)] = true; }
    // In notches, y above 0 away from the player.
    void Wheel(glm::vec2 notches) { tracker.Events().wheel += notches; }
    // The page went away (hidden, lost focus): everything pressed is cancelled.
    void CancelAll() { tracker.CancelAll(); }

    const PointerEvents& Events() const { return tracker.Events(); }

    // After a touch, mouse events for this long are the browser's echo of it.
    static constexpr double TouchEchoMs = 800.0;

private:
    glm::vec2 ToDrawable(glm::vec2 css) const;
    bool MouseIsEcho(double nowMs) const { return nowMs - lastTouchMs < TouchEchoMs; }

    PointerTracker tracker;
    glm::vec2 cssSize{1.0f};
    glm::ivec2 drawableSize{1};
    double lastTouchMs = -1e9;
};

}  // namespace railslide::platform::web
