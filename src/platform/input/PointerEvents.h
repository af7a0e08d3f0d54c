#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"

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
    // The keys that went down in this frame (a held key's repeats are not presses), by
    // platform::Key; Z counts with or without Ctrl.
    std::array<bool, KeyCount> keys{};
    bool KeyDown(Key key) const { return keys[static_cast<std::size_t>(key)]; }
    // The wheel's turn in this frame, as Input::Scroll takes it.
    glm::vec2 wheel{0.0f};
    // Whether the window has the keyboard's focus and is on screen (not minimised or hidden,
    // the app not in the background). States, not changes: they hold until the next change.
    bool focused = true;
    bool visible = true;
    // Characters typed in this frame (printable ASCII; the rest of the frame's text is dropped).
    char text[32] = {};
    int textLength = 0;
    bool resized = false;
    // The window's picture was lost (uncovered, restored) and must be drawn again.
    bool exposed = false;
    glm::ivec2 drawableSize{0};
};

}  // namespace railslide::platform
