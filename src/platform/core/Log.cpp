/*
 * Passes log lines to one process-wide sink, masking control characters on the way, and lets a
 * capture replace that sink for its lifetime. Each capture holds the sink it displaced, so nested
 * captures must be destroyed in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace railslide::platform {

namespace {

void WriteToStderr(LogLevel, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, compare below
// 0x20 and be masked.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::string Log::Printable(std::string_view text) {
    std::string line(text);
    std::replace_if(line.begin(), line.end(), IsControl, '?');
    return line;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (std::none_of(line.begin(), line.end(), IsControl)) return CurrentSink()(level, line);
    CurrentSink()(level, Printable(line));
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

LogCapture::LogCapture()
    : previous(Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace railslide::platform
