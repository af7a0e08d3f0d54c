/*
 * Turns the command line into generator settings, draws a level and writes it to one file. Options
 * are read first, and the first bad one ends the command; then the settings as a whole and the
 * output path are checked, and only after that does the generator run. Bad usage and write
 * failures return ExitUnusable, while a search that finds no level returns ExitLevelFailed.
 */
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelGenerator.h"

namespace railslide::tools {

int RunGenerate(Arguments args, std::ostream& out, std::ostream& err) {
    GeneratorSettings settings;
    bool sized = false;
    bool force = false;
    std::vector<std::string> files;
    // Prints the problem and hands back the exit code, so each refusal below is a single return.
    const auto fail = [&err](std::string_view problem) {
        err << "railslide-levels generate: " << problem << '\n';
        return ExitUnusable;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Reads the argument after the option and steps past it only when it is a number no
        // greater than most. With "--seed 7", i moves on to the 7 and the loop's own increment to
        // what follows. On failure i stays put and the caller returns.
        const auto number = [&](std::uint64_t most) -> std::optional<std::uint64_t> {
            const auto value = hasValue ? ParseWhole(args[i + 1]) : std::nullopt;
            if (!value || *value > most) return std::nullopt;
            ++i;
            return value;
        };
        if (arg == "--size") {
            const auto size = hasValue ? ParseSize(args[i + 1], 1000) : std::nullopt;
            if (!size) return fail("--size needs columns and rows as WxH, for example 4x5");
            settings.size = *size;
            sized = true;
            ++i;
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "--mines") {
            settings.mines = true;
        } else if (arg == "--shuffled") {
            settings.shuffled = true;
        } else if (arg == "--seed") {
            const auto value = number(UINT64_MAX);
            if (!value) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            settings.seed = *value;
        } else if (arg == "--gold" || arg == "--static" || arg == "--min-moves" || arg == "--max-moves" ||
                   arg == "--draws") {
            const auto value = number(100000);
            if (!value) return fail(arg + " needs a whole number from 0 to 100000");
            // The value is at most 100000 here, so the cast to int loses nothing.
            const int v = static_cast<int>(*value);
            if (arg == "--gold") settings.gold = v;
            if (arg == "--static") settings.staticTiles = v;
            if (arg == "--min-moves") settings.minMoves = v;
            if (arg == "--max-moves") settings.maxMoves = v;
            if (arg == "--draws") settings.draws = v;
        } else if (arg == "--max-states") {
            const auto value = number(MaxStatesLimit);
            if (!value || *value < 1) return fail("--max-states needs a whole number from 1 to " + std::to_string(MaxStatesLimit));
            settings.maxStates = static_cast<std::size_t>(*value);
        } else if (arg.starts_with("--")) {
            return fail("unknown option \"" + arg + "\"");
        } else {
            files.push_back(arg);
        }
    }
    // The size has to be given, and exactly one file name, since one run writes one level.
    if (!sized || files.size() != 1) {
        err << "usage: railslide-levels " << GenerateUsage << '\n';
        return ExitUnusable;
    }
    if (const std::string refusal = LevelGenerator::Refusal(settings); !refusal.empty()) return fail(refusal);

    const std::string& file = files.front();
    // Asked before the search, so that no long run is spent on a level that may not be written.
    if (!MayWrite(file, force, err)) return ExitUnusable;
    // Draws that are thrown away log their shuffles too; none of that concerns the level written.
    const platform::Log::Sink previous = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    const GenerateResult result = LevelGenerator::Generate(settings);
    // Put back before the result is looked at, so both the failing and the successful path leave
    // with the caller's sink.
    platform::Log::SetSink(previous);
    if (!result) {
        err << file << ": " << result.error << '\n';
        return ExitLevelFailed;
    }
    const GeneratedLevel& generated = *result.generated;
    if (!SaveLevel(generated.level, file, err)) return ExitUnusable;
    // With one swipe and one draw the nouns are singular, as in "a.json: 1 swipe, seed 5 after 1
    // draw".
    out << file << ": " << generated.solution.size() << (generated.solution.size() == 1 ? " swipe" : " swipes")
        << (generated.proven ? "" : " (not proven fewest)") << ", seed " << generated.seed << " after " << generated.draws << (generated.draws == 1 ? " draw" : " draws")
        << " (states " << generated.states << ")\n";
    return ExitOk;
}

}  // namespace railslide::tools
