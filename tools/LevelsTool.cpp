/*
 * Dispatches the command line of railslide-levels and holds helpers that the subcommands share.
 * One constant table describes every subcommand, and the usage text, the help and the dispatch all
 * walk it, so a row is enough to make a command known to all three. The first argument picks the
 * row, and the rest go to that row's function, whose result becomes the exit code. The helpers at
 * the end parse sizes, guard existing files, load and save levels with errors sent to a stream,
 * and route log lines to a stream for as long as an object lives.
 */
#include "LevelsTool.h"

#include <filesystem>
#include <iostream>
#include <ostream>

#include "grid/LevelFile.h"

namespace railslide::tools {

namespace {

// The views in a row point at string literals, which live as long as the program, so the table
// owns nothing and can be constexpr. The texts are printed as they stand, so their line ends and
// indentation belong to the output.
struct Subcommand {
    // Compared whole with the first argument; a shortened name does not match.
    std::string_view name;
    // Follows "railslide-levels " in the output, so it begins with the command's name and has no
    // line end of its own.
    std::string_view usage;
    // One line: what the command does.
    std::string_view summary;
    // What --help adds below the usage lines: the output and the exit codes.
    std::string_view details;
    // Follows "example: " and gets its line end from the printer. A second line has to bring nine
    // spaces, the width of that lead, to stand below the first.
    std::string_view example;
    // One signature for every row, so that the dispatcher needs no special case. Only new takes
    // the input stream directly; the other rows are wrapped in WithoutInput.
    int (*run)(Arguments, std::istream&, std::ostream&, std::ostream&);
};

// Adapts a command that reads no input to the table's signature. The command is a template
// argument and not a captured value, so each use is an ordinary function whose address fits the
// plain pointer in the row.
template <int (*Run)(Arguments, std::ostream&, std::ostream&)>
int WithoutInput(Arguments args, std::istream&, std::ostream& out, std::ostream& err) {
    return Run(args, out, err);
}

// A new subcommand is one more row here and one more file beside this one.
constexpr Subcommand subcommands[] = {
    {"check", "check FILE... [--write]",
     "checks that each solved layout is a level (one gap, a road from the bottom row to the top row,\n"
     "none or two mines) the game can play; --write stores the verdict and the ends in the file.\n",
     "check prints the validator's verdict for each file, \"FILE: ok start [X, Y] finish [X, Y]\" or its\n"
     "complaint, then one line for each further fault:\n"
     "  FILE: cannot be played: REASON   the game refuses the level\n"
     "  FILE: cannot be won: REASON      no player can complete the road: stored ends that are not\n"
     "                                   the road's (--write sets them), gold on the entrance, both\n"
     "                                   ends of the road on one row, or no arrangement of the tiles\n"
     "                                   completes it\n"
     "  FILE: won at the start: ...      the road is complete before any swipe: shuffle it\n"
     "and exits 0 when every level is fine, 1 when one is not, 2 when a file cannot be read.\n",
     "railslide-levels check level_001.json level_002.json", WithoutInput<RunCheck>},
    {"shuffle", "shuffle FILE... [--seed N]",
     "derives each file's starting layout from its solved one, in place; the same seed gives the\n"
     "same layouts. A start whose road is still complete is written, with a warning: shuffle it\n"
     "again with another seed (new tries the seeds after its own by itself).\n",
     "", "railslide-levels shuffle level_001.json --seed 7", WithoutInput<RunShuffle>},
    {"solve", SolveUsage, "finds the fewest swipes from each level's start to a complete road.\n",
     "solve prints one line per file, with the fewest swipes when there is an answer:\n"
     "  FILE: N swipes: DIRECTION... (states S, T ms)   each direction left, right, up or down\n"
     "  FILE: N swipes (not proven fewest): ...         an answer; a shorter one may exist\n"
     "  FILE: 0 swipes (states 1, T ms)                 the level is complete at its start\n"
     "  FILE: unsolvable (states S, T ms)               no reachable arrangement completes the road\n"
     "  FILE: gave up after S states (T ms)             the search reached --max-states (default 4000000)\n"
     "and exits 0 when every level is solved, 1 when one is unsolvable or cannot be searched,\n"
     "3 when the search gave up, 2 when a file cannot be read.\n",
     "railslide-levels solve level_001.json", WithoutInput<RunSolve>},
    {"generate", GenerateUsage, "draws a new level that needs at least K swipes.\n",
     "generate draws a solved layout (a road from the bottom row to the top row, fixed tiles, N gold\n"
     "bars on the road and with --mines a tunnel across it), then walks the gap away from it, led by\n"
     "the solver's lower bound on the swipes back, and draws again while the start needs fewer than\n"
     "K swipes (default 1) or more than M. A start deeper than the solver can prove is taken when\n"
     "the bound alone shows it needs K; its count then says \"not proven fewest\". --shuffled\n"
     "starts as shuffle does instead (15 to 29 random moves, each draw with the next seed), as the\n"
     "shipped pack was drawn. --static N fixes the number of fixed tiles (by default the draw picks\n"
     "it), --draws D caps the draws (default 500). The same options give the same level, and each\n"
     "seed its own. It prints\n"
     "  OUT: N swipes, seed S after D draws (states X)\n"
     "and exits 0 when the level is written, 1 when no draw met the settings, 2 for bad usage or\n"
     "when OUT cannot be written. An existing OUT is replaced only with --force.\n",
     "railslide-levels generate --size 4x5 --gold 1 --seed 70 --min-moves 6 level_041.json",
     WithoutInput<RunGenerate>},
    {"daily", DailyUsage, "writes the daily level of a date, the same on every device.\n",
     "daily makes the date's level from the date alone: Monday's needs 6 or 7 swipes, each day two\n"
     "more up to Sunday's 18 to 22, with the size, the gold and the tunnel varied by the date; each\n"
     "one is proven. A date the game ships is made again from its record at once; any other, or any\n"
     "with --fresh, is generated and proven on the spot, which takes seconds for the deeper ones.\n"
     "It prints\n"
     "  OUT: N swipes, daily YYYY-MM-DD, shipped|generated, attempt A, draw D\n"
     "and exits 0 when the level is written, 1 when no proven level was found, 2 for bad usage or\n"
     "when OUT cannot be written. An existing OUT is replaced only with --force.\n",
     "railslide-levels daily 2027-01-04 daily.json", WithoutInput<RunDaily>},
    {"endless", EndlessUsage, "writes endless level EN, the same on every device.\n",
     "endless makes level EN from its number alone: from 3 x 4 with 4 swipes upward, a size larger\n"
     "every 20 levels up to 8 x 9, the swipes rising one every 10 levels as far as the size allows,\n"
     "gold and tunnels mixed in; every one is proven. It prints and exits as daily does.\n",
     "railslide-levels endless 2 e2.json", WithoutInput<RunEndless>},
    {"show", "show FILE", "prints a level's solved and starting layouts side by side as pictures.\n",
     "show prints the file's verdict, then both layouts as pictures, top row first:\n"
     "  .  gap        o  plain tile   =  road        #  fixed tile\n"
     "  G  road+gold  M  road+mine    g  plain+gold  m  plain+mine   @  gap+mine\n"
     "  S  road at the entrance (bottom row)   F  road at the exit (top row)\n"
     "It exits 0 when the level is correct, 1 when it is not, 2 when the file cannot be read.\n",
     "railslide-levels show level_001.json", WithoutInput<RunShow>},
    {"new", NewUsage, "makes a level file from a picture, or an empty draft of a size.\n",
     "new --picture reads a picture (in the format show prints; PIC is a file, or - for standard\n"
     "input), checks it as check does, finds its entrance and exit (S and F in the picture are\n"
     "optional, and must be the road's ends when given), shuffles it with the seed (by default a\n"
     "random one, printed; the seeds after it while a shuffle leaves the road whole) and writes\n"
     "every field of the level file atomically. With --min-moves K the start is walked away from\n"
     "the drawing as generate walks it, until one needs at least K swipes (up to 100 walks from the\n"
     "seed). It prints the seed that made the start:\n"
     "  OUT: N swipes, seed S   (or \"no answer within S states\" for a level too wide to search)\n"
     "new --size writes a draft of plain tiles with a gap in the bottom left corner, for drawing on.\n"
     "new --link writes the level a link or code carries (as link prints it, a bare code, or\n"
     "railslide:CODE), every field complete, once the game would play it: a damaged code, or a level\n"
     "the game cannot play or no player can win, is refused in one line.\n"
     "It exits 0 when OUT is written, 1 when the picture is not a level the game can play or one\n"
     "no player can win (\"OUT: cannot be won: REASON\"; OUT is then written all the same, to mend),\n"
     "3 when no answer was found and the drawn road is not complete either (OUT is written), 2 for\n"
     "bad usage, an unreadable picture or when OUT cannot be written. An existing OUT is replaced\n"
     "only with --force.\n",
     "railslide-levels new --picture my-level.txt --seed 3 level_042.json\n"
     "         printf 'o=o\\no=o\\n.=o\\n' | railslide-levels new --picture - level_043.json",
     RunNew},
    {"link", LinkUsage, "prints the link that opens a level in the browser, or with railslide --open.\n",
     "link prints the game's address (by default " RAILSLIDE_HOMEPAGE ", the address the build was\n"
     "configured with; --base gives another) followed by #level= and the level's code: a short text\n"
     "carrying the whole level, with a check that refuses a mistyped one. new --link makes the file\n"
     "again from it. It exits 0 when the link is printed, 1 when the level is one the game would not\n"
     "open from a link (\"FILE: has no link: REASON\": it cannot be played or won), 2 when the file\n"
     "cannot be read.\n",
     "railslide-levels link level_042.json --base https://example.org/railslide/", WithoutInput<RunLink>},
    {"pack", PackUsage, "makes and edits a pack of levels (DIR/database.json) for railslide --levels.\n",
     "pack new makes DIR and an empty pack in it. pack add copies each LEVEL (a complete level file,\n"
     "checked as check does) into DIR as level_NNN.json after the last level, with its fewest swipes\n"
     "when the solver proves them; a bad LEVEL, one no player can win or one whose road is complete\n"
     "at the start, adds none. pack remove takes level N out and deletes its copy, the levels behind\n"
     "it moving up one number. pack move swaps level N with the one before (up) or after it (down).\n"
     "pack check puts every level through the validator and the solver and prints its fewest swipes,\n"
     "or why there are none, and \", but the pack says M\" where the stored count is not the fewest;\n"
     "--write stores the proven counts instead. Every change writes the database atomically and\n"
     "checks it first as the game reads it. It exits 0 on success, 1 when a level is not fit for the\n"
     "pack or its count is wrong, 3 when a search gave up, 2 for bad usage or an unreadable pack.\n",
     "railslide-levels pack new my-pack && railslide-levels pack add my-pack level_042.json\n"
     "         railslide --levels my-pack/database.json",
     WithoutInput<RunPack>},
};

// The first line starts with "usage: " and the later ones with seven spaces, the same width, so
// the commands line up. The stream is the caller's choice: the error stream after bad usage, the
// output when help was asked for.
void PrintUsage(std::ostream& stream) {
    const char* lead = "usage: ";
    for (const Subcommand& command : subcommands) {
        stream << lead << "railslide-levels " << command.usage << '\n';
        lead = "       ";
    }
}

// Name and summary are joined into one sentence, as in "show prints a level's solved and starting
// layouts", so a summary starts with its verb and ends with a line end.
void PrintCommandHelp(const Subcommand& command, std::ostream& stream) {
    stream << "usage: railslide-levels " << command.usage << "\n\n" << command.name << ' ' << command.summary;
    // shuffle has no details; without this test its help would show two blank lines in a row
    // before the example.
    if (!command.details.empty()) stream << '\n' << command.details;
    stream << "\nexample: " << command.example << '\n';
}

void PrintHelp(std::ostream& stream) {
    PrintUsage(stream);
    for (const Subcommand& command : subcommands) {
        // No test for empty details is needed here, because they bring no blank line of their own
        // and an empty view prints nothing.
        stream << '\n' << command.name << ' ' << command.summary << command.details << "example: " << command.example
               << '\n';
    }
    stream << "\nrailslide-levels COMMAND --help says more about one command; railslide-levels --version\n"
              "prints the version.\n";
}

}  // namespace

// The form for ordinary use, which reads from standard input. The overload below takes the input
// as a stream, so a caller can supply the text itself.
int RunLevelsTool(Arguments args, std::ostream& out, std::ostream& err) {
    return RunLevelsTool(args, std::cin, out, err);
}

// Order matters: the empty case comes first because everything after it reads args[0], and the
// general options come before the table. Help that was asked for goes to out with ExitOk, while
// the usage shown for a mistake goes to err with ExitUnusable.
int RunLevelsTool(Arguments args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return ExitUnusable;
    }
    // Tested before the table, so a subcommand named "help" could not be reached.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(out);
        return ExitOk;
    }
    if (args[0] == "--version") {
        // The version is joined to the text beside it by the compiler, so the macro has to be a
        // string literal.
        out << "railslide-levels " RAILSLIDE_VERSION "\n";
        return ExitOk;
    }
    for (const Subcommand& command : subcommands) {
        if (args[0] != command.name) continue;
        // Looks through all the arguments before the command runs, so "check a.json --write
        // --help" prints the help and leaves a.json alone. It also means that no command ever
        // receives -h or --help itself.
        for (const std::string& arg : args.subspan(1)) {
            if (arg == "--help" || arg == "-h") {
                PrintCommandHelp(command, out);
                return ExitOk;
            }
        }
        // The name is cut off, so a command sees only its own arguments: "check a.json --write"
        // reaches RunCheck as two.
        return command.run(args.subspan(1), in, out, err);
    }
    err << "railslide-levels: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return ExitUnusable;
}

// Splits at the first x and reads a whole number on either side: "4x5" with a most of 1000 gives
// Index2(4, 5), columns first. Text without an x, a side that is not a number, or a side above
// most gives nullopt. most must not be negative, since it is compared as an unsigned number.
std::optional<Index2> ParseSize(std::string_view text, int most) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseWhole(text.substr(0, cross));
    const auto height = ParseWhole(text.substr(cross + 1));
    const auto limit = static_cast<std::uint64_t>(most);
    // Compared at 64 bits before the casts, so a number too large for int is refused here and
    // cannot wrap into a small size.
    if (!width || !height || *width > limit || *height > limit) return std::nullopt;
    return Index2(static_cast<int>(*width), static_cast<int>(*height));
}

// Says whether the caller may go on to write the file, and prints the reason when not. Callers ask
// this before their slow work.
bool MayWrite(const std::string& file, bool force, std::ostream& err) {
    std::error_code ec;
    // symlink_status looks at the link and not at its target, so a link that points nowhere still
    // counts as existing and is kept. With the error code it does not throw; a path that cannot be
    // examined passes here, and the write that follows has to report the trouble.
    if (force || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    err << file << ": already exists; add --force to replace it\n";
    return false;
}

// Puts the reader's error on err, so a caller only has to test the optional and choose its exit
// code. RunCheck, for one, goes on with the next file.
std::optional<Level> LoadLevel(const std::string& file, std::ostream& err) {
    LevelLoadResult loaded = LevelFile::LoadDraft(file);
    if (!loaded) err << loaded.error << '\n';
    // The level is a member of a local object, so it would be copied without the move.
    return std::move(loaded.level);
}

// Prints the reason for a failed write itself; callers add no message and turn false into
// ExitUnusable.
bool SaveLevel(const Level& level, const std::string& file, std::ostream& err) {
    std::string error;
    if (LevelFile::Save(level, file, &error)) return true;
    err << error << '\n';
    return false;
}

// Installs a sink that writes each log line to err behind the prefix, and keeps the sink it
// replaced. The sink holds this object's address, so the object must stay where it was built until
// it is destroyed, and the stream must outlive it.
LogToStream::LogToStream(std::ostream& err)
    : err(err), previous(platform::Log::SetSink([this](platform::LogLevel, std::string_view line) {
          this->err << prefix << line << '\n';
      })) {}

// Puts the earlier sink back. Nested objects have to end in the reverse order of their making, or
// one would reinstall the sink of an object already gone.
LogToStream::~LogToStream() { platform::Log::SetSink(std::move(previous)); }

}  // namespace railslide::tools
