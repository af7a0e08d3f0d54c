#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide {

// Turns the raw pointer (the mouse or the first touch) into at most one swipe per press. It
// reads the pointer directly, so swipes count anywhere on the screen, over widgets too, except
// for a press that begins on a modal panel (a prompt, a video): that press is the panel's.
// The arrow keys and W, A, S, D are swipes too, the way the tile goes (Left slides a tile to
// the left), unless a modal panel is up.
class Swipe : public platform::Component {
public:
    std::int32_t magnitude = 50;
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeTop = false;
    bool swipeBottom = false;
    bool isDragging = false;
    Vec2 startTouch{0.0f, 0.0f};
    Vec2 swipeDelta{0.0f, 0.0f};

    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeTop() const { return swipeTop; }
    bool SwipeBottom() const { return swipeBottom; }
    Vec2 SwipeDelta() const { return swipeDelta; }

protected:
    void Update() override;

private:
    void Begin(Vec2 position);
    void Reset();
    void KeySwipe();
};

}  // namespace railslide
