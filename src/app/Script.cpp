/*
 * Reads automation scripts into ScriptCommand values without running them. ParseScript cuts the
 * text into lines and passes each to ParseScriptLine, which drops the comment, splits off the
 * first word and lets that word decide how the rest is read. The small parsers above it return
 * nothing for bad input, and the line parser turns that into a message with source and line
 * number. Ranges are checked here, so a finished command holds only numbers within its limits. The
 * views point into the caller's text; what a command keeps is copied into strings.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/core/Numbers.h"

namespace railslide::app {

namespace {

// '\r' counts as space, so a script with Windows line ends reads the same as one without. A text
// of nothing but spaces gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; `rest` gets what follows, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = Trim(s.substr(space));
    return s.substr(0, space);
}

// A plain decimal: digits, and at most one point with digits after it. No sign, no exponent,
// no hexadecimal, nothing the C library would also take.
bool IsPlainDecimal(std::string_view s, bool fraction) {
    // ".5" passes, as the whole part may be empty, but "5." and "." do not. In "1.2.3" the part
    // after the first point is "2.3", whose own point fails the digit test.
    const auto point = s.find('.');
    if (point != std::string_view::npos && !fraction) return false;
    const std::string_view whole = s.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    if (whole.empty() && part.empty()) return false;
    if (point != std::string_view::npos && part.empty()) return false;
    for (const std::string_view digits : {whole, part}) {
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
        }
    }
    return true;
}

// Skips leading zeros so a long run of them is not taken for a large number.
std::string_view Significant(std::string_view s) {
    while (s.size() > 1 && s.front() == '0' && s[1] != '.') s.remove_prefix(1);
    // At least one digit stays, and the zero before a point is kept: "007" gives "7", "000" gives
    // "0" and "00.5" gives "0.5".
    return s;
}

// 0 is a valid count here. The wheel command uses this too and sets its own narrower limits
// afterwards.
std::optional<int> ParseFrames(std::string_view s) {
    const std::optional<std::uint64_t> n = platform::ParseWhole(s);
    if (!n || *n > static_cast<std::uint64_t>(ScriptCommand::MaxFrames)) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<double> ParseSeconds(std::string_view s) {
    if (!IsPlainDecimal(s, true)) return std::nullopt;
    s = Significant(s);
    // At most nine digits before the point, counted after the leading zeros are gone: "0000000005"
    // passes as "5", while "1234567890" is refused before any conversion.
    if (s.find('.') == std::string_view::npos ? s.size() > 9 : s.find('.') > 9) return std::nullopt;
    // from_chars for floating point is in libstdc++ 11+, but not in every libc++ the web build
    // may meet; strtod on a copy that is known to be plain digits is enough here.
    const std::string copy(s);
    // strtod needs a closing null, which a view into the script does not have; hence the copy.
    const double seconds = std::strtod(copy.c_str(), nullptr);
    if (!(seconds <= ScriptCommand::MaxSeconds)) return std::nullopt;
    return seconds;
}

std::optional<SwipeDirection> ParseDirection(std::string_view word) {
    if (word == "left") return SwipeDirection::Left;
    if (word == "right") return SwipeDirection::Right;
    if (word == "up") return SwipeDirection::Up;
    if (word == "down") return SwipeDirection::Down;
    return std::nullopt;
}

// The place in this table is the key's number, so the order must follow platform::Key. The size
// comes from KeyCount: a key added there without a name here leaves an empty entry, which a bare
// "key" command would then match.
constexpr std::string_view KeyNames[platform::KeyCount] = {"left",   "right", "up",    "down",  "w",
                                                          "a",      "s",     "d",     "escape", "back",
                                                          "enter",  "space", "r",     "z",     "backspace",
                                                          "y"};

// Built from the table for the error message, so it follows when names change; the last one is
// joined with " or ".
std::string KeyList() {
    std::string list;
    for (int k = 0; k < platform::KeyCount; ++k) {
        if (k > 0) list += k + 1 == platform::KeyCount ? " or " : ", ";
        list += KeyNames[k];
    }
    return list;
}

}  // namespace

// A value outside the table gives an empty view; a negative one turns into a huge index in the
// cast and is caught by the same test.
std::string_view KeyName(platform::Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < std::size(KeyNames) ? KeyNames[k] : std::string_view();
}

std::optional<platform::Key> KeyFromName(std::string_view name) {
    for (int k = 0; k < platform::KeyCount; ++k) {
        if (KeyNames[k] == name) return static_cast<platform::Key>(k);
    }
    return std::nullopt;
}

bool ParseScriptLine(std::string_view line, int lineNumber, std::string_view sourceName,
                     std::optional<ScriptCommand>& out, std::string& error) {
    // Cleared before anything else, so a caller who reuses `out` never finds the previous line's
    // command after a blank or bad line.
    out.reset();
    // The cut is made at the first '#' anywhere, so neither an element's name nor the characters
    // of "type" can hold one: "tap a # b" taps "a".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) return true;

    // Returns false so that each check can report and leave in one statement, as in "script.txt:3:
    // frames takes ...".
    auto fail = [&](const std::string& reason) {
        error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };

    std::string_view rest;
    const std::string_view word = FirstWord(line, rest);
    ScriptCommand command;
    command.line = lineNumber;

    if (word == "frames") {
        const auto n = ParseFrames(rest);
        if (!n) {
            return fail("frames takes a whole number of frames from 0 to " + std::to_string(ScriptCommand::MaxFrames) +
                        ", not '" + std::string(rest) + "'");
        }
        command.kind = ScriptCommand::Kind::Frames;
        command.frames = *n;
    } else if (word == "wait") {
        const auto seconds = ParseSeconds(rest);
        if (!seconds) {
            return fail("wait takes a number of seconds from 0 to " + std::to_string(ScriptCommand::MaxSeconds) +
                        ", such as 1.5, not '" + std::string(rest) + "'");
        }
        command.kind = ScriptCommand::Kind::Wait;
        command.seconds = *seconds;
    } else if (word == "wait-until") {
        if (rest.empty()) return fail("wait-until needs the name of an interface element");
        command.kind = ScriptCommand::Kind::WaitUntil;
        command.argument = std::string(rest);
        command.seconds = ScriptCommand::DefaultWaitUntilSeconds;
        // A last word that is a number may be the limit, or the end of a name such as
        // "level 12"; the runner settles which when it starts waiting.
        const auto space = rest.find_last_of(" \t");
        // Both readings are stored. "wait-until level 12" keeps the argument "level 12" with the
        // default 5 seconds, and beside it the name "level" with a limit of 12. A single word such
        // as "12" has no space and is only a name. A number above MaxSeconds at the end fails the
        // line.
        if (space != std::string_view::npos) {
            const std::string_view last = rest.substr(space + 1);
            if (IsPlainDecimal(last, true)) {
                const auto seconds = ParseSeconds(last);
                if (!seconds) {
                    return fail("wait-until takes a limit of seconds from 0 to " +
                                std::to_string(ScriptCommand::MaxSeconds) + ", not '" + std::string(last) + "'");
                }
                command.limitName = std::string(Trim(rest.substr(0, space)));
                command.limitSeconds = *seconds;
            }
        }
    } else if (word == "swipe" || word == "touch-swipe") {
        std::string_view how = rest, from;
        // Split at the first " from ", six characters long, so a later one stays in the name:
        // "left from a from b" swipes left from "a from b".
        if (const auto at = rest.find(" from "); at != std::string_view::npos) {
            how = Trim(rest.substr(0, at));
            from = Trim(rest.substr(at + 6));
            if (from.empty()) return fail(std::string(word) + " from needs the name of an interface element");
        } else if (rest.ends_with(" from")) {
            // The rest has been trimmed, so a "from" with no name after it ends the text and is
            // missed by the search above. Without this case the message would complain about the
            // direction "left from".
            return fail(std::string(word) + " from needs the name of an interface element");
        }
        const auto direction = ParseDirection(how);
        if (!direction) return fail(std::string(word) + " takes left, right, up or down, not '" + std::string(how) + "'");
        command.kind = word == "swipe" ? ScriptCommand::Kind::Swipe : ScriptCommand::Kind::TouchSwipe;
        command.direction = *direction;
        command.argument = std::string(from);
    } else if (word == "tap") {
        if (rest.empty()) return fail("tap needs the name of an interface element");
        command.kind = ScriptCommand::Kind::Tap;
        command.argument = std::string(rest);
    } else if (word == "where") {
        if (rest.empty()) return fail("where needs the name of an interface element");
        command.kind = ScriptCommand::Kind::Where;
        command.argument = std::string(rest);
    } else if (word == "key") {
        const std::optional<platform::Key> key = KeyFromName(rest);
        if (!key) return fail("key takes " + KeyList() + ", not '" + std::string(rest) + "'");
        command.kind = ScriptCommand::Kind::Key;
        command.key = *key;
    } else if (word == "type") {
        if (rest.empty()) return fail("type needs the characters to type");
        for (const char c : rest) {
            // Bytes above 0x7e fail either way: where char is signed, those from 0x80 are negative
            // and fall under the first test. A tab between words is refused too, while single
            // spaces pass.
            if (c < 0x20 || c > 0x7e) return fail("type takes printable characters only");
        }
        command.kind = ScriptCommand::Kind::Type;
        command.argument = std::string(rest);
    } else if (word == "wheel") {
        std::string_view count;
        const std::string_view way = FirstWord(rest, count);
        if (way != "up" && way != "down") return fail("wheel takes up or down, not '" + std::string(way) + "'");
        // No count means one notch. A typed 0 gets through ParseFrames, so the test for less than
        // 1 is needed below.
        int notches = 1;
        if (!count.empty()) {
            const auto n = ParseFrames(count);
            if (!n || *n < 1 || *n > ScriptCommand::MaxNotches) {
                return fail("wheel turns 1 to " + std::to_string(ScriptCommand::MaxNotches) + " notches, not '" +
                            std::string(count) + "'");
            }
            notches = *n;
        }
        command.kind = ScriptCommand::Kind::Wheel;
        // The direction goes into the sign: "wheel down 3" gives -3 and "wheel up" gives 1.
        command.notches = static_cast<float>(way == "up" ? notches : -notches);
    } else if (word == "focus" || word == "window") {
        // The two words share a branch but not their arguments: the flag in each test keeps "focus
        // hidden" and "window lost" from passing.
        const bool focus = word == "focus";
        if (focus && rest == "lost") command.change = WindowChange::FocusLost;
        else if (focus && rest == "gained") command.change = WindowChange::FocusGained;
        else if (!focus && rest == "hidden") command.change = WindowChange::Hidden;
        else if (!focus && rest == "shown") command.change = WindowChange::Shown;
        else if (!focus && rest == "close") command.change = WindowChange::Close;
        else return fail(std::string(word) + (focus ? " takes lost or gained" : " takes hidden, shown or close") + ", not '" + std::string(rest) + "'");
        command.kind = ScriptCommand::Kind::Window;
    } else if (word == "screenshot") {
        if (rest.empty()) return fail("screenshot needs a file name");
        command.kind = ScriptCommand::Kind::Screenshot;
        command.argument = std::string(rest);
    } else if (word == "state" || word == "quit") {
        if (!rest.empty()) return fail(std::string(word) + " takes nothing after it");
        command.kind = word == "state" ? ScriptCommand::Kind::State : ScriptCommand::Kind::Quit;
    } else {
        return fail("unknown command '" + std::string(word) + "'");
    }
    // `out` is filled only here, after every check, so a failed line leaves no half-read command.
    out = std::move(command);
    return true;
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName,
                                                      std::string& error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t pos = 0;
    // pos may equal the size, so empty text still gives one blank line, and so does the end of a
    // text that closes with a newline. Both add no command. After a last line without a newline,
    // pos is set to size + 1, which ends the loop.
    while (pos <= text.size()) {
        const auto newline = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        // Blank and comment lines count as well, so the number in a message matches the one an
        // editor shows.
        ++lineNumber;
        std::optional<ScriptCommand> command;
        // The commands gathered so far are dropped with the return, and `error` already holds the
        // reason from the line parser.
        if (!ParseScriptLine(line, lineNumber, sourceName, command, error)) return std::nullopt;
        if (command) commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace railslide::app
