/*
 * Runs the check, shuffle, solve and generate commands through RunTool and compares exit code,
 * standard output, standard error and the files left behind. Pictures become level files in a
 * temporary folder, and their paths serve both as arguments and as the start of expected lines.
 * Exit codes follow one scale: 0 for success, 1 for a level or settings that fail, 2 for file
 * errors and bad usage. With several files the worst code wins.
 */
#include "LevelsTool.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "grid/LevelAuthoring.h"
#include "grid/LevelFile.h"
#include "support/LevelPicture.h"
#include "support/LevelsToolRun.h"
#include "support/TempFolder.h"

using railslide::Level;
using railslide::LevelFile;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;
namespace tools = railslide::tools;

using Outcome = railslide::testing::ToolOutcome;
using railslide::testing::RunTool;

// Solve times vary from run to run; everything else in a line is fixed.
::testing::AssertionResult Matches(const std::string& text, const std::string& pattern) {
    // regex_match needs the whole text to fit, so a stray line before or after the expected ones
    // fails the test as well.
    if (std::regex_match(text, std::regex(pattern))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" does not match " << pattern;
}

class LevelsTool : public ::testing::Test {
protected:
    // Returns the path, ready to be passed to RunTool. A picture that CheckLevel rejects is
    // written all the same, which is how tests get files with two gaps or none.
    std::string Write(const std::string& name, std::initializer_list<std::string_view> picture) {
        // As `check --write` leaves it: the ends stored where the road has them.
        Level level = LevelFromPicture(picture);
        level.CheckLevel();
        return folder.Write(name, LevelFile::ToJson(level)).string();
    }

    TempFolder folder;
};

// Verdicts go to standard output, unreadable files to standard error. A level with two gaps gets
// two lines: the message of the level check, and why it cannot be played.
TEST_F(LevelsTool, CheckPrintsOneLinePerFileAndExitsByTheWorst) {
    Level shuffled = LevelFromPicture({"o=o", "o=o", ".=o"});
    shuffled.CheckLevel();
    ASSERT_TRUE(railslide::LevelAuthoring::Shuffle(shuffled, 1));
    const std::string good = folder.Write("good.json", LevelFile::ToJson(shuffled)).string();
    const std::string gaps = Write("gaps.json", {".=o", "o=o", ".=o"});
    const std::string missing = (folder.path / "missing.json").string();
    const std::string before = TempFolder::Read(good);

    Outcome run = RunTool({"check", good});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, good + ": ok start [1, 0] finish [1, 2]\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TempFolder::Read(good), before) << "nothing is written without --write";

    run = RunTool({"check", good, gaps});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, good + ": ok start [1, 0] finish [1, 2]\n" + gaps +
                           ": Level should have 1 empty cell (to be able move other).Please remove excessive.\n" + gaps +
                           ": cannot be played: it needs exactly one gap, found 2\n");

    // The worst file comes first and the good one last, so a code of 2 shows that later results do
    // not lower it.
    run = RunTool({"check", missing, gaps, good});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, missing + ": cannot read the file (No such file or directory)\n");
    EXPECT_EQ(run.out, gaps + ": Level should have 1 empty cell (to be able move other).Please remove excessive.\n" +
                           gaps + ": cannot be played: it needs exactly one gap, found 2\n" + good +
                           ": ok start [1, 0] finish [1, 2]\n");
}

// The second picture fills all nine cells, so its check fails and the run exits with 1. That file
// is read back through LoadDraft, which accepts a level marked as not correct.
TEST_F(LevelsTool, CheckWriteStoresTheVerdict) {
    const std::string good = Write("good.json", {"o=o", "o=o", ".=o"});
    const std::string bad = Write("bad.json", {"o=o", "o=o", "o=o"});
    const Outcome run = RunTool({"check", "--write", good, bad});
    EXPECT_EQ(run.code, 1);

    const auto checked = LevelFile::Load(good);
    ASSERT_TRUE(checked) << checked.error;
    EXPECT_TRUE(checked.level->isLevelCorrect);
    EXPECT_EQ(checked.level->start, railslide::Index2(1, 0));
    EXPECT_EQ(checked.level->finish, railslide::Index2(1, 2));

    const auto failed = LevelFile::LoadDraft(bad);
    ASSERT_TRUE(failed) << failed.error;
    EXPECT_FALSE(failed.level->isLevelCorrect);
    EXPECT_EQ(failed.level->errorString, "Level should have 1 empty cell (to be able move other). Please add one.");
}

// Two files with the same picture show that the layout depends on the seed and not on the file,
// and that the option may stand on either side of the name. Only itemsShuffled differs from the
// picture; items keeps the solved layout.
TEST_F(LevelsTool, ShuffleWritesTheStartingLayoutAndIsRepeatableForASeed) {
    const std::string first = Write("first.json", {"o=oo", "o=oo", "o=oo", ".=oo"});
    const std::string second = Write("second.json", {"o=oo", "o=oo", "o=oo", ".=oo"});
    Outcome run = RunTool({"shuffle", first, "--seed", "11"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, first + ": shuffled\n");
    run = RunTool({"shuffle", "--seed", "11", second});
    EXPECT_EQ(run.code, 0) << run.err;

    const auto a = LevelFile::Load(first);
    const auto b = LevelFile::Load(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.level->itemsShuffled, b.level->itemsShuffled);
    EXPECT_NE(a.level->itemsShuffled, a.level->items);
    EXPECT_EQ(a.level->items, LevelFromPicture({"o=oo", "o=oo", "o=oo", ".=oo"}).items);
    EXPECT_FALSE(a.level->needUpdateShuffle);

    run = RunTool({"shuffle", first});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err.rfind("seed ", 0), 0u) << "an unseeded run says which seed it drew";
}

TEST_F(LevelsTool, ShuffleReportsLevelsItCannotMove) {
    // The gap at [1, 2] is shut in by G above, # below and M on both sides, so the shuffle breaks
    // off with the layout still solved. That is a warning with code 0, whereas a level without a
    // gap is refused with 1 and its file keeps its bytes.
    const std::string boxed = Write("boxed.json", {"o=o", "#G#", "M.M", "=#o"});
    const std::string noGap = Write("nogap.json", {"o=o", "o=o"});
    const std::string before = TempFolder::Read(noGap);

    Outcome run = RunTool({"shuffle", boxed, "--seed", "3"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, boxed + ": Breaking shuffle\n" + boxed + ": the shuffled layout is the solved one; try another seed\n");

    // Seed 7 walks the gap among the plain tiles only: the layout moved, the road did not.
    const std::string roomy = Write("roomy.json", {"ooFo", "oo=o", "oo=o", ".oSo"});
    run = RunTool({"shuffle", roomy, "--seed", "7"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, roomy + ": the road is complete at the start; try another seed\n");

    run = RunTool({"shuffle", noGap, "--seed", "3"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, noGap + ": Cannot shuffle: the level has no empty cell\n");
    EXPECT_EQ(TempFolder::Read(noGap), before);

    const std::string broken = folder.Write("broken.json", "{").string();
    run = RunTool({"shuffle", broken, "--seed", "3"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind(broken + ": malformed JSON: ", 0), 0u) << run.err;
}

TEST_F(LevelsTool, SolvePrintsTheFewestSwipesAndExitsByTheWorst) {
    const std::string one = Write("one.json", {"oFo", "=.o", "oSo"});
    const std::string done = Write("done.json", {"oFo", "o=o", ".So"});
    const std::string stuck = Write("stuck.json", {"F#", ".S"});
    const std::string round = Write("round.json", {"oFoo", "o.o=", "oSoo"});
    const std::string gaps = Write("gaps.json", {"oF.", "o=o", ".So"});
    const std::string missing = (folder.path / "missing.json").string();
    const std::string ms = R"(\d+\.\d ms)";

    // In one.json the tile at [0, 1] moves right into the gap at [1, 1]: one swipe. done.json is
    // complete as it stands, so the search looks at the start alone and reports 0 swipes and 1
    // state.
    Outcome run = RunTool({"solve", one, done, round});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Matches(run.out, one + R"(: 1 swipe: right \(states \d+, )" + ms + R"(\)\n)" + done +
                                                 R"(: 0 swipes \(states 1, )" + ms + R"(\)\n)" + round +
                                                 R"(: 8 swipes: left left down right up right down left \(states \d+, )" +
                                                 ms + R"(\)\n)"))
        << run.out;

    // Unsolvable is an answer, so it goes to standard output even though the code is 1. A level
    // that cannot be searched, like gaps.json below, is reported on standard error.
    run = RunTool({"solve", stuck});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Matches(run.out, stuck + R"(: unsolvable \(states \d+, )" + ms + R"(\)\n)"));

    // Past a proof's cap the answer still comes, said to be unproven.
    run = RunTool({"solve", round, "--max-states", "10"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(Matches(run.out, round + R"(: \d+ swipes \(not proven fewest\): [a-z ]+ \(states \d+, )" + ms + R"(, at least \d+\)\n)"))
        << run.out;

    run = RunTool({"solve", gaps});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, gaps + ": cannot solve: it needs exactly one gap, found 2\n");

    // An unreadable file outranks an unsolvable level, which outranks a search that gave up.
    EXPECT_EQ(RunTool({"solve", "--max-states", "10", round, stuck}).code, 1);
    EXPECT_EQ(RunTool({"solve", "--max-states", "10", stuck, round}).code, 1);
    run = RunTool({"solve", missing, stuck, one});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, missing + ": cannot read the file (No such file or directory)\n");
    EXPECT_NE(run.out.find(one + ": 1 swipe: right"), std::string::npos) << "the other files are still solved";
}

TEST_F(LevelsTool, GenerateWritesTheSameLevelForTheSameOptions) {
    const std::string first = (folder.path / "first.json").string();
    const std::string second = (folder.path / "second.json").string();
    const std::vector<std::string> options = {"--size", "4x5", "--gold", "1", "--seed", "70", "--min-moves", "6"};
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), options.begin(), options.end());

    // The output path is kept last so that the second run can replace it through args.back() and
    // leave the options as they are.
    args.push_back(first);
    Outcome run = RunTool(args);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Matches(run.out, first + R"(: \d+ swipes, seed \d+ after \d+ draws? \(states \d+\)\n)"));
    args.back() = second;
    const Outcome again = RunTool(args);
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(TempFolder::Read(first), TempFolder::Read(second));
    // The two paths differ in length, so each is cut off by its own size before the rest of the
    // lines is compared.
    EXPECT_EQ(again.out.substr(second.size()), run.out.substr(first.size()));

    const auto loaded = LevelFile::Load(first);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(loaded.level->isLevelCorrect);
    // The number starts two characters after the path, past the colon and the space. With a path
    // of 20 characters and 9 swipes, " swipes" is found at 23, and 23 - 20 - 2 leaves one
    // character.
    const std::string swipes = run.out.substr(first.size() + 2, run.out.find(" swipes") - first.size() - 2);
    EXPECT_GE(std::stoi(swipes), 6);
    // solve has to agree with the count from generate. The colon straight after "swipes" also
    // demands a proven answer, since an unproven one has "(not proven fewest)" in between.
    EXPECT_EQ(RunTool({"solve", first}).out.rfind(first + ": " + swipes + " swipes: ", 0), 0u);
}

TEST_F(LevelsTool, GenerateReportsSettingsNoDrawMeets) {
    const std::string out = (folder.path / "tiny.json").string();
    // None of the 20 draws on a 2x2 board meets the 6 swipes asked for, so the run exits with 1
    // and leaves no file. An output path in a folder that does not exist is a file error instead,
    // with code 2.
    Outcome run = RunTool({"generate", "--size", "2x2", "--min-moves", "6", "--draws", "20", "--seed", "8", out});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, out + ": no level in 20 draws from seed 8 met the settings\n");
    EXPECT_FALSE(fs::exists(out));

    run = RunTool({"generate", "--size", "3x3", (folder.path / "no" / "such" / "folder.json").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("folder.json"), std::string::npos) << run.err;
}

TEST_F(LevelsTool, BadUsageExitsWithTwo) {
    const std::string good = Write("good.json", {"o=o", "o=o", ".=o"});
    const std::string out = (folder.path / "out.json").string();
    // Some rows sit right at an edge: 18446744073709551616 is 2 to the power 64, one more than an
    // unsigned 64-bit integer can hold, and 1x5 has one side just below the minimum of 2. In
    // others each value is fine alone but not together, such as --min-moves 5 with --max-moves 4.
    // After a bare --gold the file name stands where a number belongs.
    const std::vector<std::vector<std::string>> usages = {
        {},
        {"play", good},
        {"check"},
        {"check", "--write"},
        {"check", good, "--force"},
        {"shuffle"},
        {"shuffle", good, "--seed"},
        {"shuffle", good, "--seed", "seven"},
        {"shuffle", good, "--seed", "-1"},
        {"shuffle", good, "--seed", "18446744073709551616"},
        {"solve"},
        {"solve", good, "--max-states"},
        {"solve", good, "--max-states", "0"},
        {"solve", good, "--max-states", "many"},
        {"solve", good, "--quick"},
        {"generate", out},
        {"generate", "--size", "4x5"},
        {"generate", "--size", "4x5", out, good},
        {"generate", "--size", "4", out},
        {"generate", "--size", "4x", out},
        {"generate", "--size", "x5", out},
        {"generate", "--size", "4x5x6", out},
        {"generate", "--size", "1x5", out},
        {"generate", "--size", "4x5", "--gold", out},
        {"generate", "--size", "4x5", "--gold", "-2", out},
        {"generate", "--size", "4x5", "--min-moves", "401", out},
        {"generate", "--size", "4x5", "--min-moves", "5", "--max-moves", "4", out},
        {"generate", "--size", "4x5", "--seed", "s", out},
        {"generate", "--size", "4x5", "--max-states", "0", out},
        {"generate", "--size", "4x5", "--tunnel", out},
    };
    const std::string before = TempFolder::Read(good);
    for (const auto& args : usages) {
        const Outcome run = RunTool(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty()) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
    }
    // Bad usage must have no effect on disk, even in rows that name a good level or a usable
    // output path.
    EXPECT_EQ(TempFolder::Read(good), before);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(RunTool({"generate", "--size", "1x5", out}).err,
              "railslide-levels generate: the size is 1x5, expected 2 to 16 cells each way\n");

    // Help that was asked for is a result, so it goes to standard output with code 0, unlike the
    // usage errors above.
    const Outcome help = RunTool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: railslide-levels check FILE... [--write]\n"
                             "       railslide-levels shuffle FILE... [--seed N]\n"
                             "       railslide-levels solve FILE... [--max-states N]\n"
                             "       railslide-levels generate --size WxH ",
                             0),
              0u)
        << help.out;
    EXPECT_NE(help.out.find("  FILE: N swipes: DIRECTION... (states S, T ms)"), std::string::npos);
}

}  // namespace
