#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace railslide::app {

enum class SwipeDirection { Left, Right, Up, Down };

// What a script can do to the window, as the player or the system would.
enum class WindowChange { FocusLost, FocusGained, Hidden, Shown, Close };

// The names of the keys a script presses ("left", "escape", ...), in platform::Key's order.
std::string_view KeyName(platform::Key key);
std::optional<platform::Key> KeyFromName(std::string_view name);

struct ScriptCommand {
    // An hour of game at 60 frames a second, either way of counting it.
    static constexpr int MaxFrames = 216000;
    static constexpr int MaxSeconds = 3600;

    static constexpr double DefaultWaitUntilSeconds = 5.0;

    enum class Kind { Frames, Wait, WaitUntil, Swipe, TouchSwipe, Tap, Where, Key, Type, Wheel, Window, State, Screenshot, Quit };

    // The most notches one wheel command turns.
    static constexpr int MaxNotches = 100;

    Kind kind = Kind::Quit;
    int line = 0;
    int frames = 0;
    double seconds = 0;  // of wait; the limit of wait-until
    SwipeDirection direction = SwipeDirection::Up;
    // The element of tap, where, wait-until and swipe ... from (empty: the screen centre), the
    // file of screenshot, the characters of type.
    std::string argument;
    // wait-until whose last word is a number: the name without it, and that number as the
    // limit, for when no element is called by the whole text.
    std::string limitName;
    double limitSeconds = 0;
    platform::Key key = platform::Key::Z;
    // Of wheel: notches, above 0 away from the player (up).
    float notches = 0.0f;
    WindowChange change = WindowChange::FocusLost;
};

// Reads an automation script: one command a line, '#' starts a comment, blank lines are
// skipped. Numbers are plain decimals ("30", "1.5") within the command's range. Returns nothing and a reason naming the line ("script.txt:3: ...") on the first bad
// line, so nothing of a broken script runs.
// One line of a script, as ParseScript reads it: `out` stays empty for a blank or comment line.
// For scripts that arrive a line at a time.
bool ParseScriptLine(std::string_view line, int lineNumber, std::string_view sourceName,
                     std::optional<ScriptCommand>& out, std::string& error);

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName,
                                                      std::string& error);

}  // namespace railslide::app
