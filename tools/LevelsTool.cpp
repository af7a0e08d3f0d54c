#include "LevelsTool.h"

#include <ostream>

#include "grid/LevelFile.h"

namespace railslide::tools {

namespace {

struct Subcommand {
    std::string_view name;
    std::string_view usage;
    int (*run)(Arguments, std::ostream&, std::ostream&);
};

// A new subcommand is one more row here and one more file beside this one.
constexpr Subcommand subcommands[] = {
    {"check", "check FILE... [--write]", RunCheck},
    {"shuffle", "shuffle FILE... [--seed N]", RunShuffle},
};

void PrintUsage(std::ostream& stream) {
    const char* lead = "usage: ";
    for (const Subcommand& command : subcommands) {
        stream << lead << "railslide-levels " << command.usage << '\n';
        lead = "       ";
    }
}

}  // namespace

int RunLevelsTool(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return ExitUnusable;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(out);
        return ExitOk;
    }
    for (const Subcommand& command : subcommands) {
        if (args[0] == command.name) return command.run(args.subspan(1), out, err);
    }
    err << "railslide-levels: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return ExitUnusable;
}

std::optional<Level> LoadLevel(const std::string& file, std::ostream& err) {
    LevelLoadResult loaded = LevelFile::Load(file);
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
