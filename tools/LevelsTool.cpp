#include "LevelsTool.h"

#include <charconv>
#include <ostream>

#include "grid/LevelFile.h"

namespace railslide::tools {

namespace {

struct Subcommand {
    std::string_view name;
    std::string_view usage;
    // What --help adds below the usage lines: the output and the exit codes.
    std::string_view details;
    int (*run)(Arguments, std::ostream&, std::ostream&);
};

// A new subcommand is one more row here and one more file beside this one.
constexpr Subcommand subcommands[] = {
    {"check", "check FILE... [--write]", "", RunCheck},
    {"shuffle", "shuffle FILE... [--seed N]", "", RunShuffle},
    {"solve", SolveUsage,
     "solve prints one line per file, with the fewest swipes when there is an answer:\n"
     "  FILE: N swipes: DIRECTION... (states S, T ms)   each direction left, right, up or down\n"
     "  FILE: 0 swipes (states 1, T ms)                 the level is complete at its start\n"
     "  FILE: unsolvable (states S, T ms)               no reachable arrangement completes the road\n"
     "  FILE: gave up after S states (T ms)             the search reached --max-states (default 4000000)\n"
     "and exits 0 when every level is solved, 1 when one is unsolvable or cannot be searched,\n"
     "3 when the search gave up, 2 when a file cannot be read.\n",
     RunSolve},
    {"generate", GenerateUsage,
     "generate draws a solved layout (a road from the bottom row to the top row, fixed tiles, N gold\n"
     "bars on the road and with --mines a tunnel across it), shuffles it and draws again with the\n"
     "next seed while the start needs fewer than K swipes (default 1) or more than M. --static N\n"
     "fixes the number of fixed tiles (by default the draw picks it), --draws D caps the seeds tried\n"
     "(default 500). The same options give the same level. It prints\n"
     "  OUT: N swipes, seed S after D draws (states X)\n"
     "and exits 0 when the level is written, 1 when no draw met the settings, 2 for bad usage or\n"
     "when OUT cannot be written.\n",
     RunGenerate},
};

void PrintUsage(std::ostream& stream) {
    const char* lead = "usage: ";
    for (const Subcommand& command : subcommands) {
        stream << lead << "railslide-levels " << command.usage << '\n';
        lead = "       ";
    }
}

void PrintHelp(std::ostream& stream) {
    PrintUsage(stream);
    for (const Subcommand& command : subcommands) {
        if (!command.details.empty()) stream << '\n' << command.details;
    }
}

}  // namespace

int RunLevelsTool(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return ExitUnusable;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(out);
        return ExitOk;
    }
    for (const Subcommand& command : subcommands) {
        if (args[0] == command.name) return command.run(args.subspan(1), out, err);
    }
    err << "railslide-levels: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return ExitUnusable;
}

std::optional<std::uint64_t> ParseWhole(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return value;
}

std::optional<Level> LoadLevel(const std::string& file, std::ostream& err) {
    LevelLoadResult loaded = LevelFile::LoadDraft(file);
    if (!loaded) err << loaded.error << '\n';
    return std::move(loaded.level);
}

bool SaveLevel(const Level& level, const std::string& file, std::ostream& err) {
    std::string error;
    if (LevelFile::Save(level, file, &error)) return true;
    err << error << '\n';
    return false;
}

LogToStream::LogToStream(std::ostream& err)
    : err(err), previous(platform::Log::SetSink([this](platform::LogLevel, std::string_view line) {
          this->err << prefix << line << '\n';
      })) {}

LogToStream::~LogToStream() { platform::Log::SetSink(std::move(previous)); }

}  // namespace railslide::tools
