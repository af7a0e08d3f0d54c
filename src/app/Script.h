#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace railslide::app {

enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptCommand {
    // An hour of game at 60 frames a second, either way of counting it.
    static constexpr int MaxFrames = 216000;
    static constexpr int MaxSeconds = 3600;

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
// skipped. Numbers are plain decimals ("30", "1.5") within the command's range. Returns nothing and a reason naming the line ("script.txt:3: ...") on the first bad
// line, so nothing of a broken script runs.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName,
                                                      std::string& error);

}  // namespace railslide::app
