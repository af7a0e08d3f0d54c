#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace railslide::platform {

enum class LogLevel { Info, Warning, Error };

// The runtime log. Lines go to the current sink (standard error by default), one per call,
// exactly as given (scripts and tests match them word for word), except that a control
// character a line quotes from outside (a name with a line break in it) is shown as '?', so
// one call is always one line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink and returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);

    // `text` with every control character (line breaks, tabs, escapes) as '?'.
    static std::string Printable(std::string_view text);
};

// Collects every log line while it lives (and keeps them off standard error), then puts the
// previous sink back. Tests read `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void Clear() { lines.clear(); }

    std::vector<std::string> lines;

private:
    Log::Sink previous;
};

}  // namespace railslide::platform
