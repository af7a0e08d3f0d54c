/*
 * Writes a new level file from one of three sources: a level code, a bare size, or a drawn
 * picture. The code and size branches save at once and return. A picture is read, parsed, checked
 * against the rules and moved to a playable start, either by walks of a wanted depth or by a plain
 * shuffle. The shuffled level is saved before the verdict on it is printed, so a level that turns
 * out doubtful is still there to mend, and the exit code tells the cases apart.
 */
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelCode.h"
#include "grid/LevelGenerator.h"
#include "grid/LevelPicture.h"
#include "grid/LevelSolver.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "platform/core/Random.h"
#include "platform/storage/BoundedFile.h"

namespace railslide::tools {

namespace {

// A picture is a few hundred bytes; anything much longer is not one.
constexpr std::size_t MaxPictureBytes = 64 * 1024;

// Gives the whole text or nothing, after writing why to `err`. A named file goes through the
// bounded reader; only "-" reaches the stream loop below, which applies the same limit itself.
std::optional<std::string> ReadPicture(const std::string& name, std::istream& in, std::ostream& err) {
    std::string text;
    if (name != "-") {
        const platform::BoundedRead read = platform::ReadBoundedFile(name, MaxPictureBytes, text);
        if (read.Ok()) return text;
        if (read.Missing()) err << name << ": cannot read the picture\n";
        else if (read.problem.starts_with("is larger")) err << name << ": too long for a picture (more than " << MaxPictureBytes << " bytes)\n";
        else err << name << ": " << read.problem << "\n";
        return std::nullopt;
    }
    std::istream* source = &in;
    char buffer[4096];
    // The last read usually comes up short and fails, yet its bytes count, hence the test of
    // gcount. With 5000 bytes the first read gives 4096, the second fails with 904, and the third
    // gives 0 and ends the loop.
    while (source->read(buffer, sizeof buffer) || source->gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(source->gcount()));
        // Tested after each block, so an endless input is dropped at most one buffer past the
        // limit.
        if (text.size() > MaxPictureBytes) {
            err << (name == "-" ? "standard input" : name) << ": too long for a picture (more than "
                << MaxPictureBytes << " bytes)\n";
            return std::nullopt;
        }
    }
    // The loop ends with the stream failed even at a normal end of input, so only bad() tells a
    // real read error.
    if (source->bad()) {
        err << name << ": cannot read the picture\n";
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Walks from the drawing tried for a start as deep as --min-moves asks.
constexpr int DeepWalks = 100;

// Options may come in any order around the file name, and a repeated one keeps its last value.
// Problems with an option's own value are named one by one, while wrong combinations get the usage
// text.
int RunNew(Arguments args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::optional<std::string> picture;
    std::optional<std::string> link;
    std::optional<Index2> size;
    std::optional<std::uint64_t> seed;
    std::optional<int> minMoves;
    bool force = false;
    std::vector<std::string> files;
    const auto fail = [&err](std::string_view problem) {
        err << "railslide-levels new: " << problem << '\n';
        return ExitUnusable;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--picture") {
            if (!hasValue) return fail("--picture needs a picture file, or - for standard input");
            picture = args[++i];
        } else if (arg == "--link") {
            if (!hasValue) return fail("--link needs a level link or code");
            link = args[++i];
        } else if (arg == "--size") {
            // A missing value and an unreadable one both end up as no size. ParseSize lets 0
            // through, so the sides are checked again: 0x5 parses but is refused here.
            size = hasValue ? ParseSize(args[i + 1], Rulebook::MaxSide) : std::nullopt;
            if (!size || !Rulebook::IsSideInRange(size->x) || !Rulebook::IsSideInRange(size->y)) {
                return fail("--size needs columns and rows as WxH, each from 1 to " + std::to_string(Rulebook::MaxSide) +
                            ", for example 4x5");
            }
            // The value is skipped only once it has been accepted; until then it is read as args[i
            // + 1].
            ++i;
        } else if (arg == "--seed") {
            seed = hasValue ? ParseWhole(args[i + 1]) : std::nullopt;
            if (!seed) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            ++i;
        } else if (arg == "--min-moves") {
            const auto value = hasValue ? ParseWhole(args[i + 1]) : std::nullopt;
            // Compared while still unsigned and 64 bits wide, so a huge number cannot wrap into
            // range in the cast below.
            if (!value || *value < 1 || *value > static_cast<std::uint64_t>(LevelGenerator::MostMinMoves)) {
                return fail("--min-moves needs a whole number from 1 to " + std::to_string(LevelGenerator::MostMinMoves));
            }
            minMoves = static_cast<int>(*value);
            ++i;
        } else if (arg == "--force") {
            force = true;
        } else if (arg.starts_with("--")) {
            return fail("unknown option \"" + arg + "\"");
        } else {
            files.push_back(arg);
        }
    }
    // Exactly one source must be given. A seed or a depth only means something for a picture, so
    // either of them beside --size or --link is a usage error.
    const int sources = (picture ? 1 : 0) + (size ? 1 : 0) + (link ? 1 : 0);
    if (sources != 1 || files.size() != 1 || ((size || link) && (seed || minMoves))) {
        err << "usage: railslide-levels " << NewUsage << '\n';
        return ExitUnusable;
    }
    const std::string& file = files.front();
    // Settled before standard input is read or a search begins, so a refusal comes at once.
    if (!MayWrite(file, force, err)) return ExitUnusable;

    if (link) {
        const LevelCodeResult read = LevelCode::Read(*link);
        if (!read) return fail(read.error);
        if (!SaveLevel(*read.level, file, err)) return ExitUnusable;
        out << file << ": " << read.level->size.x << 'x' << read.level->size.y << " level from code " << read.code << '\n';
        return ExitOk;
    }

    if (size) {
        if (!SaveLevel(LevelAuthoring::EmptyDraft(*size), file, err)) return ExitUnusable;
        out << file << ": draft of " << size->x << 'x' << size->y << '\n';
        return ExitOk;
    }

    const std::optional<std::string> text = ReadPicture(*picture, in, err);
    if (!text) return ExitUnusable;
    const std::string source = *picture == "-" ? "standard input" : *picture;
    PictureParseResult parsed = LevelPicture::Parse(*text);
    if (!parsed) {
        err << source << ": " << parsed.error << '\n';
        return ExitUnusable;
    }
    Level& level = *parsed.level;
    // Kept from before CheckLevel, because the comparison below needs the ends as drawn beside the
    // ends the level has after the check.
    const Index2 drawnStart = level.start;
    const Index2 drawnFinish = level.finish;
    level.CheckLevel();
    if (!level.isLevelCorrect) {
        out << source << ": " << level.errorString << '\n';
        return ExitLevelFailed;
    }
    // Looks for the letter in the raw text, so an end is held to its drawn place only if the
    // picture marks it. A picture without S or F takes whatever ends the check gives.
    const auto marked = [&text](char c) { return text->find(c) != std::string::npos; };
    if ((marked('S') && drawnStart != level.start) || (marked('F') && drawnFinish != level.finish)) {
        out << source << ": S and F must mark the road's ends, which are at " << level.start.ToString() << " and "
            << level.finish.ToString() << '\n';
        return ExitLevelFailed;
    }
    // An empty text means the rules accept the level.
    if (const std::string why = Rulebook::Refusal(level); !why.empty()) {
        out << source << ": cannot be played: " << why << '\n';
        return ExitLevelFailed;
    }

    if (!seed) {
        // Two 32-bit draws fill the upper and lower halves of the seed. It is shown on `err`, so
        // the same start can be asked for again with --seed and `out` keeps only results.
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
        err << "seed " << *seed << '\n';
    }
    std::optional<LevelAuthoring::Shuffled> shuffled;
    if (minMoves) {
        // Deep starts come from the generator's walk away from the drawing.
        platform::Random random(*seed);
        // The generator is made once, outside the loop: seeding it anew for each walk would start
        // them all from the same point. The first walk that gives a start ends the loop.
        for (int walk = 0; walk < DeepWalks && !shuffled; ++walk) {
            if (std::optional<SolveResult> solved =
                    LevelGenerator::DeepStart(level, *minMoves, std::nullopt, LevelSolver::DefaultMaxStates, random)) {
                shuffled = LevelAuthoring::Shuffled{*seed, std::move(*solved)};
            }
        }
        if (!shuffled) {
            out << source << ": no start in " << DeepWalks << " walks from seed " << *seed << " needs " << *minMoves
                << " swipes\n";
            return ExitLevelFailed;
        }
    } else {
        // Lives only for this branch, so the log goes to `err` just while the shuffle runs.
        LogToStream log(err);
        std::string why;
        shuffled = LevelAuthoring::Shuffle(level, *seed, &why);
        if (!shuffled && !why.empty()) err << why << '\n';
    }
    if (!shuffled) {
        out << source << ": cannot be shuffled\n";
        return ExitLevelFailed;
    }
    // A copy, since CannotBeWon takes the search as a variable it can fill in, and the report
    // below reads the result kept in `shuffled`.
    std::optional<SolveResult> search = shuffled->solved;
    const std::string unwinnable = LevelAuthoring::CannotBeWon(level, search);
    if (!SaveLevel(level, file, err)) return ExitUnusable;
    if (!unwinnable.empty()) {
        out << file << ": cannot be won: " << unwinnable << "; kept as a draft to mend (seed " << shuffled->seed
            << ")\n";
        return ExitLevelFailed;
    }
    const SolveResult& solved = shuffled->solved;
    // The start is a walk from the drawing, so the walk taken back wins it, provided the drawn
    // road itself is complete: without an answer that is all that vouches for the level.
    const RoadGrid drawn = RoadGrid::FromLevel(level, true);
    // Giving up is an error only when both proofs are missing. With a complete drawn road the
    // level passes, and the line below says that no answer was found within the states searched.
    if (solved.outcome != SolveResult::Outcome::Solved && !RoadSearch().IsComplete(drawn, drawn.GoldCount())) {
        out << file << ": no answer within " << solved.states
            << " states and the drawn road is not complete, so it may not be winnable; kept as a draft to mend (seed "
            << shuffled->seed << ")\n";
        return ExitGaveUp;
    }
    // A solved level reads like "a.json: 12 swipes, seed 7".
    out << file << ": ";
    if (solved.outcome == SolveResult::Outcome::Solved) {
        out << solved.swipes.size() << (solved.swipes.size() == 1 ? " swipe" : " swipes");
        if (!solved.proven) out << " (not proven fewest)";
    } else {
        out << "no answer within " << solved.states << " states";
    }
    out << ", seed " << shuffled->seed << '\n';
    return ExitOk;
}

}  // namespace railslide::tools
