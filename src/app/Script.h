#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace railslide::app {

enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptCommand {
    enum class Kind { Frames, Wait, Swipe, TouchSwipe, Tap, Where, Key, State, Screenshot, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    int frames = 0;
    double seconds = 0;
    SwipeDirection direction = SwipeDirection::Up;
    std::string argument;  // the element name of tap and where, the file of screenshot
    platform::Key key = platform::Key::Z;
};

// Reads an automation script: one command a line, '#' starts a comment, blank lines are
// skipped. Returns nothing and a reason naming the line ("script.txt:3: ...") on the first bad
// line, so nothing of a broken script runs.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName,
                                                      std::string& error);

}  // namespace railslide::app
