#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace railslide::app {

namespace {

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

std::optional<SwipeDirection> ParseDirection(std::string_view word) {
    if (word == "left") return SwipeDirection::Left;
    if (word == "right") return SwipeDirection::Right;
    if (word == "up") return SwipeDirection::Up;
    if (word == "down") return SwipeDirection::Down;
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName,
                                                      std::string& error) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const auto newline = text.find('\n', pos);
        std::string_view line = text.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++lineNumber;

        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        auto fail = [&](const std::string& reason) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };

        std::string_view rest;
        const std::string_view word = FirstWord(line, rest);
        ScriptCommand command;
        command.line = lineNumber;

        if (word == "frames") {
            int n = 0;
            const char* end = rest.data() + rest.size();
            auto [ptr, ec] = std::from_chars(rest.data(), end, n);
            if (rest.empty() || ec != std::errc() || ptr != end || n < 0) {
                return fail("frames takes a whole number of frames, not '" + std::string(rest) + "'");
            }
            command.kind = ScriptCommand::Kind::Frames;
            command.frames = n;
        } else if (word == "wait") {
            // from_chars for floating point is in libstdc++ 11+, but not in every libc++ the
            // web build may meet; strtod on a copy is enough here.
            const std::string copy(rest);
            char* end = nullptr;
            const double seconds = copy.empty() ? -1 : std::strtod(copy.c_str(), &end);
            if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(seconds) || seconds < 0) {
                return fail("wait takes a number of seconds, not '" + copy + "'");
            }
            command.kind = ScriptCommand::Kind::Wait;
            command.seconds = seconds;
        } else if (word == "swipe" || word == "touch-swipe") {
            const auto direction = ParseDirection(rest);
            if (!direction) return fail(std::string(word) + " takes left, right, up or down, not '" + std::string(rest) + "'");
            command.kind = word == "swipe" ? ScriptCommand::Kind::Swipe : ScriptCommand::Kind::TouchSwipe;
            command.direction = *direction;
        } else if (word == "tap") {
            if (rest.empty()) return fail("tap needs the name of an interface element");
            command.kind = ScriptCommand::Kind::Tap;
            command.argument = std::string(rest);
        } else if (word == "where") {
            if (rest.empty()) return fail("where needs the name of an interface element");
            command.kind = ScriptCommand::Kind::Where;
            command.argument = std::string(rest);
        } else if (word == "key") {
            if (rest == "z") {
                command.key = platform::Key::Z;
            } else if (rest == "backspace") {
                command.key = platform::Key::Backspace;
            } else {
                return fail("key takes z or backspace, not '" + std::string(rest) + "'");
            }
            command.kind = ScriptCommand::Kind::Key;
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
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace railslide::app
