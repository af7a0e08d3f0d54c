#pragma once

#include <glm/vec2.hpp>

#include "platform/input/PointerEvents.h"

namespace railslide::platform {
class Input;
}

namespace railslide::platform {

// Turns the window's per-frame pointer summary into the engine's pointer calls. The window
// reports states (held, the first touch's phase); the engine wants changes (press, begin,
// end), so this remembers what it last told the engine and sends only the difference. A state
// the engine never heard begin (a finger that became the first touch when another lifted, a
// button held as the window opened) is begun first, and one that vanished without an end is
// ended, so the engine never keeps a touch or a button that is not there.
class PointerFeed {
public:
    // The engine sees one finger, the window's first touch, under this id.
    static constexpr int TouchId = 0;

    void Feed(const PointerEvents& events, Input& input);

private:
    // Both sides start with the pointer at the origin and nothing pressed.
    bool mouseHeld = false;
    bool touchActive = false;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 touchPosition{0.0f};
};

}  // namespace railslide::platform
