#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "grid/Level.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace railslide::tools {

// Exit codes shared by every subcommand.
inline constexpr int ExitOk = 0;           // every file is fine
inline constexpr int ExitLevelFailed = 1;  // some level failed its check, or could not be worked on
inline constexpr int ExitUnusable = 2;     // a file could not be read, parsed or written, or bad usage
inline constexpr int ExitGaveUp = 3;       // a search reached its cap before it could tell

using Arguments = std::span<const std::string>;

// `args` are the words after the program name; the first picks the subcommand. `in` is what
// a "-" file name reads (standard input for the program).
int RunLevelsTool(Arguments args, std::istream& in, std::ostream& out, std::ostream& err);
int RunLevelsTool(Arguments args, std::ostream& out, std::ostream& err);

// Each subcommand gets the words after its name.
int RunCheck(Arguments args, std::ostream& out, std::ostream& err);
int RunShuffle(Arguments args, std::ostream& out, std::ostream& err);
int RunSolve(Arguments args, std::ostream& out, std::ostream& err);
int RunGenerate(Arguments args, std::ostream& out, std::ostream& err);
int RunShow(Arguments args, std::ostream& out, std::ostream& err);
int RunNew(Arguments args, std::istream& in, std::ostream& out, std::ostream& err);
int RunPack(Arguments args, std::ostream& out, std::ostream& err);
int RunDaily(Arguments args, std::ostream& out, std::ostream& err);
int RunEndless(Arguments args, std::ostream& out, std::ostream& err);
int RunLink(Arguments args, std::ostream& out, std::ostream& err);

inline constexpr std::string_view SolveUsage = "solve FILE... [--max-states N]";
inline constexpr std::string_view GenerateUsage =
    "generate --size WxH [--gold N] [--mines] [--static N] [--seed S] [--min-moves K] [--max-moves M]\n"
    "                                 [--shuffled] [--draws D] [--max-states N] [--force] OUT";
inline constexpr std::string_view NewUsage = "new --picture PIC [--seed S] [--min-moves K] [--force] OUT\n"
                                             "                        new --size WxH [--force] OUT\n"
                                             "                        new --link LINK_OR_CODE [--force] OUT";
inline constexpr std::string_view LinkUsage = "link FILE [--base URL]";
inline constexpr std::string_view PackUsage = "pack new DIR [--force]\n"
                                              "                        pack add DIR LEVEL...\n"
                                              "                        pack remove DIR N\n"
                                              "                        pack move DIR N up|down\n"
                                              "                        pack check DIR [--write]";
inline constexpr std::string_view DailyUsage = "daily YYYY-MM-DD [--fresh] [--force] OUT";
inline constexpr std::string_view EndlessUsage = "endless N [--fresh] [--force] OUT";
// The search cap the options accept: a search this wide already takes about a gigabyte.
inline constexpr std::uint64_t MaxStatesLimit = 20'000'000;

// Columns and rows as WxH, each from 0 to `most`.
std::optional<Index2> ParseSize(std::string_view text, int most);

// True when `file` may be written: it does not exist yet, or `force` says to replace it.
// Otherwise writes why to `err`.
bool MayWrite(const std::string& file, bool force, std::ostream& err);

using platform::ParseWhole;

// The level in `file`, read as a draft, or nothing after writing why to `err`.
std::optional<Level> LoadLevel(const std::string& file, std::ostream& err);
// Writes `level` to `file` atomically; false after writing why to `err`.
bool SaveLevel(const Level& level, const std::string& file, std::ostream& err);

// Sends the log to `err` while it lives, each line after `prefix`, so that what the level
// routines log lands beside the file it concerns.
class LogToStream {
public:
    explicit LogToStream(std::ostream& err);
    ~LogToStream();
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

    void SetPrefix(std::string value) { prefix = std::move(value); }

private:
    std::ostream& err;
    std::string prefix;
    platform::Log::Sink previous;
};

}  // namespace railslide::tools
