#include "platform/input/PointerFeed.h"

#include <string_view>

#include "platform/input/Input.h"

namespace railslide::platform {

void PointerFeed::Feed(const PointerEvents& events, Input& input) {
    // Only a real change is sent, so input a script injects is not pulled back to where the
    // window's idle pointer sits.
    for (int k = 0; k < KeyCount; ++k) {
        if (events.keys[static_cast<std::size_t>(k)]) input.PressKey(static_cast<Key>(k));
    }
    input.Scroll(events.wheel);
    if (events.textLength > 0) input.TypeText(std::string_view(events.text, static_cast<std::size_t>(events.textLength)));

    const glm::vec2 mouse = events.mousePosition;
    if (mouse != mousePosition) input.MoveMouse(mouse);
    mousePosition = mouse;

    // Down and up can come together when the window lost focus in the frame of a press; the
    // engine spreads them over two frames.
    if (events.mouseDown || (events.mouseHeld && !mouseHeld)) {
        input.PressMouse(mouse);
        mouseHeld = true;
    }
    if (mouseHeld && (events.mouseUp || !events.mouseHeld)) {
        input.ReleaseMouse(mouse);
        mouseHeld = false;
    }

    if (events.touchCount == 0) {
        if (touchActive) input.EndTouch(TouchId, touchPosition);
        touchActive = false;
        return;
    }
    const glm::vec2 at = events.touchPosition;
    switch (events.touchPhase) {
    case TouchPhase::Began:
        if (touchActive) input.EndTouch(TouchId, touchPosition);
        input.BeginTouch(TouchId, at);
        touchActive = true;
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!touchActive) input.BeginTouch(TouchId, at);
        else if (at != touchPosition) input.MoveTouch(TouchId, at);
        touchActive = true;
        break;
    case TouchPhase::Ended:
        if (!touchActive) input.BeginTouch(TouchId, at);
        input.EndTouch(TouchId, at);
        touchActive = false;
        break;
    case TouchPhase::Canceled:
        if (touchActive) input.CancelTouch(TouchId);
        touchActive = false;
        break;
    }
    touchPosition = at;
}

}  // namespace railslide::platform
