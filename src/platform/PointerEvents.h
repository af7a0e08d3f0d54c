#pragma once

#include <glm/vec2.hpp>

#include "platform/TouchPhase.h"

namespace railslide::platform {

// What the window or the page saw since the previous frame. Positions are in drawable pixels
// with the origin at the bottom left and y up, the way the game reads the screen.
struct PointerEvents {
    // The primary mouse button: pressed and released in this frame, and held.
    bool mouseDown = false;
    bool mouseUp = false;
    bool mouseHeld = false;
    glm::vec2 mousePosition{0.0f};

    // Fingers on the screen in this frame, counting one that lifted in it. The phase and
    // position are the first touch's, meaningful while touchCount > 0.
    int touchCount = 0;
    TouchPhase touchPhase = TouchPhase::Canceled;
    glm::vec2 touchPosition{0.0f};

    bool quit = false;
    // Escape on a keyboard, the back button on a phone.
    bool back = false;
    // Z (with or without Ctrl) and Backspace went down in this frame.
    bool zKey = false;
    bool backspaceKey = false;
    // Characters typed in this frame (printable ASCII; the rest of the frame's text is dropped).
    char text[32] = {};
    int textLength = 0;
    bool resized = false;
    // The window's picture was lost (uncovered, restored) and must be drawn again.
    bool exposed = false;
    glm::ivec2 drawableSize{0};
};

}  // namespace railslide::platform
