/*
 * Turns the program's arguments into one Options value, or into a one-line reason why they cannot
 * be used. ParseOptions walks the list once from left to right, checking each value by itself, and
 * looks at combinations only after the loop, so two options clash whichever is typed first. The
 * first problem ends the parse, and the caller gets no partly filled Options. For the level, the
 * soak steps and the paths, 0 or empty means "not given", so such values are refused when typed.
 */
#include "app/Options.h"

#include <limits>
#include <string>
#include <string_view>

#include "grid/CalendarDate.h"
#include "grid/LevelCode.h"
#include "platform/core/Numbers.h"

namespace railslide::app {

namespace {

// Both limits are inclusive: 320 and 16384 pass, 319 and 16385 do not. The range is checked on the
// 64-bit value before it is narrowed, so the cast to int cannot change it. On failure `side` is
// left alone.
bool ParseSide(std::string_view text, int& side) {
    const auto value = platform::ParseWhole(text);
    if (!value || *value < static_cast<std::uint64_t>(MinWindowSide) || *value > static_cast<std::uint64_t>(MaxWindowSide)) {
        return false;
    }
    side = static_cast<int>(*value);
    return true;
}

}  // namespace

// Repeating an option is allowed: the later value replaces the earlier one, so "--level 2 --level
// 5" opens level 5. `error` is written only when the parse fails, so read it only when nothing is
// returned.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Hands out the argument after the current one and moves `i` onto it, so the loop's own
        // ++i steps past it instead of reading it as an option. For "--seed 7" at places 0 and 1,
        // `i` becomes 1 here and 2 in the loop. The text is taken whatever it looks like, even
        // with leading dashes. Call it once per option, since each call uses up an argument.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty dataDir already stands for the player's own folder, so an empty value, as
            // from an unset shell variable, must not pass for a choice.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            const auto seed = platform::ParseWhole(*v);
            if (!seed) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            options.seed = *seed;
            // 0 is also the default of options.seed, so this flag is what tells a typed "--seed 0"
            // from no seed at all.
            options.seedGiven = true;
        } else if (arg == "--date") {
            const std::string* v = value("--date");
            if (!v) return std::nullopt;
            // Parsed only as a test: the result is dropped and the text is kept, so whoever needs
            // the day parses options.date again.
            if (!CalendarDate::Parse(*v)) {
                error = "--date takes a day as YYYY-MM-DD, from the year 2000 on, not '" + *v + "'";
                return std::nullopt;
            }
            options.date = *v;
        } else if (arg == "--levels") {
            const std::string* v = value("--levels");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--levels needs a levels database, a pack folder or a level file";
                return std::nullopt;
            }
            options.levels = *v;
        } else if (arg == "--level") {
            const std::string* v = value("--level");
            if (!v) return std::nullopt;
            const auto level = platform::ParseWhole(*v);
            // 0 is refused because options.level uses it for the menu. The upper limit is the
            // largest int, so the cast below keeps the number.
            if (!level || *level < 1 || *level > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                error = "--level takes a level number, 1 for the first, not '" + *v + "'";
                return std::nullopt;
            }
            options.level = static_cast<int>(*level);
        } else if (arg == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--assets needs a folder";
                return std::nullopt;
            }
            options.assets = *v;
        } else if (arg == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file, or - for standard input";
                return std::nullopt;
            }
            options.script = *v;
        } else if (arg == "--edit") {
            const std::string* v = value("--edit");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--edit needs a level file";
                return std::nullopt;
            }
            options.edit = *v;
        } else if (arg == "--soak") {
            const std::string* v = value("--soak");
            if (!v) return std::nullopt;
            const auto steps = platform::ParseWhole(*v);
            // At least one step, since 0 in options.soak means no soak. The upper limit also fits
            // where a long has only 32 bits.
            if (!steps || *steps < 1 || *steps > static_cast<std::uint64_t>(Options::MaxSoakSteps)) {
                error = "--soak takes a number of steps from 1 to " + std::to_string(Options::MaxSoakSteps) + ", not '" + *v + "'";
                return std::nullopt;
            }
            options.soak = static_cast<long>(*steps);
        } else if (arg == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            // Split at the first small 'x': in "1280x720" it is at place 4, so the sides are
            // "1280" and "720". Without one, the npos test below comes first and keeps substr from
            // being reached.
            const auto x = v->find('x');
            int width = 0, height = 0;
            if (x == std::string::npos || !ParseSide(std::string_view(*v).substr(0, x), width) ||
                !ParseSide(std::string_view(*v).substr(x + 1), height)) {
                error = "--window takes WIDTHxHEIGHT in pixels, each from " + std::to_string(MinWindowSide) + " to " +
                        std::to_string(MaxWindowSide) + ", not '" + *v + "'";
                return std::nullopt;
            }
            options.windowWidth = width;
            options.windowHeight = height;
        } else if (arg == "--open") {
            const std::string* v = value("--open");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--open needs a level link or code";
                return std::nullopt;
            }
            options.open = *v;
        } else if (arg.starts_with(LevelCode::Scheme)) {
            // A bare link goes into the same field as --open, scheme included, so when both are
            // given the later one counts.
            options.open = arg;
        } else if (arg == "--export-progress") {
            options.exportProgress = true;
        } else if (arg == "--import-progress") {
            const std::string* v = value("--import-progress");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--import-progress needs a progress code";
                return std::nullopt;
            }
            options.importProgress = *v;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Keep this ahead of the --open block, which may set the level to 1 by itself. Here
    // options.level is still what was typed, so the message never blames a --level nobody gave.
    if (options.exportProgress || !options.importProgress.empty()) {
        if (options.exportProgress && !options.importProgress.empty()) {
            error = "--export-progress and --import-progress go one at a time";
            return std::nullopt;
        }
        if (options.soak > 0 || !options.edit.empty() || !options.script.empty() || options.level > 0) {
            error = std::string(options.exportProgress ? "--export-progress" : "--import-progress") +
                    " only reads or merges the progress; it takes no --soak, --edit, --script or --level";
            return std::nullopt;
        }
    }
    // With --edit the level stays 0 here, or the --edit check further down would refuse the pair.
    // A typed "--level 3" beside --open and --edit is kept and refused there.
    if (!options.open.empty()) {
        if (!options.levels.empty() || options.soak > 0 || options.exportProgress || !options.importProgress.empty()) {
            error = "--open plays the level of a link; it takes no --levels, --soak or progress code";
            return std::nullopt;
        }
        // With --edit the link's level is the draft's start; else it is played at once.
        if (options.level == 0 && options.edit.empty()) options.level = 1;
    }
    if (options.soak > 0 && !options.edit.empty()) {
        error = "--soak plays the levels; it does not edit one";
        return std::nullopt;
    }
    if (options.soak > 0 && !options.script.empty()) {
        error = "--soak plays by itself; it takes no --script";
        return std::nullopt;
    }
    if (!options.edit.empty() && options.level > 0) {
        error = "--edit opens the editor; it takes no --level";
        return std::nullopt;
    }
    // Only a typed --level gets this far: the level 1 implied by --open never meets a soak, as
    // that pair has been refused above.
    if (options.soak > 0 && options.level > 0) {
        error = "--soak plays every level; it takes no --level";
        return std::nullopt;
    }
    // Help and version go through the same checks, so "--help --soak 5 --level 2" still returns an
    // error.
    return options;
}

// The text is one literal that lasts as long as the program, so callers must not free it. It is
// written by hand: when an option changes in ParseOptions, change both the summary at the top and
// the list here.
const char* UsageText() {
    return "usage: railslide [--headless] [--window WIDTHxHEIGHT] [--data-dir DIR] [--seed N] [--levels FILE]\n"
           "                 [--level N] [--assets DIR] [--script FILE|-] [--soak N] [--edit FILE] [--version]\n"
           "                 [--export-progress | --import-progress CODE] [--open LINK] [--date YYYY-MM-DD]\n"
           "  --headless       run without a window (fixed 1/60 s frames)\n"
           "  --window WxH     open the window at this size in pixels (headless: the screen's size)\n"
           "  --data-dir DIR   keep progress and preferences in DIR\n"
           "  --seed N         seed the random generator (same seed, same play)\n"
           "  --levels FILE    play another pack: its database, its folder, or a single level file;\n"
           "                   its progress is kept apart, in packs/NAME/prefs.json in the data folder\n"
           "  --level N        open level N of the levels directly, past the menu\n"
           "  --open LINK      play the level a link (or its code, or railslide:CODE) carries, its\n"
           "                   progress kept apart; status 2 for a damaged code or a level no one\n"
           "                   can win\n"
           "  --assets DIR     read levels, settings and the font from DIR (else RAILSLIDE_ASSETS,\n"
           "                   else assets/ beside the program, else the installed data folder)\n"
           "  --script FILE    run automation commands from FILE (- for standard input)\n"
           "  --edit FILE      open the level editor on FILE (a new file is made when saved); a\n"
           "                   picture (.txt) is drawn and saved as FILE.json; with --open, a new\n"
           "                   FILE starts as the level of the link\n"
           "  --soak N         play N random steps headless over every level, checking the game\n"
           "                   after each; prints what it did, fails on the first broken rule\n"
           "  --export-progress  print the progress as a code of letters and digits, and end\n"
           "  --import-progress CODE  merge the progress of a code in (it never takes progress\n"
           "                   away), say what it added, and end; status 2 for a bad code\n"
           "  --date YYYY-MM-DD  the day the game takes for today (the daily level's), instead of\n"
           "                   the system's own\n"
           "  --version        print the program's version\n";
}

}  // namespace railslide::app
