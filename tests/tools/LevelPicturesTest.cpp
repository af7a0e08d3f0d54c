/*
 * Checks how the authoring tool turns a text picture into a level file and back, and how it treats
 * bad input and files already there. Each test that needs files works in its own temporary folder
 * and runs the commands in-process, with the picture in a file or on standard input. Results are
 * confirmed by a second route: the saved file is loaded and set against a direct parse of the
 * picture, solved again, or drawn back to text. Where two shuffles must give the same bytes, both
 * get the same seed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "LevelsTool.h"
#include "grid/LevelFile.h"
#include "grid/LevelPicture.h"
#include "grid/LevelSolver.h"
#include "support/LevelPicture.h"
#include "support/LevelsToolRun.h"
#include "support/TempFolder.h"

using railslide::Index2;
using railslide::Level;
using railslide::LevelFile;
using railslide::LevelPicture;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;
namespace tools = railslide::tools;

using Outcome = railslide::testing::ToolOutcome;
using railslide::testing::RunTool;

std::string Lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + '\n';
    return text;
}

class LevelPictures : public ::testing::Test {
protected:
    // Only builds the name and creates nothing, unlike folder.Write. It serves for files that the
    // tool is to make, or must not make.
    std::string Path(const std::string& name) const { return (folder.path / name).string(); }
    TempFolder folder;
};

// The solved pictures, ends marked, as show prints them back.
const std::vector<std::vector<std::string>> levels = {
    {"oFo", "o=o", ".So"},
    {"oo=F", "#==o", "o=oo", "oS.o"},
    {"oFo", "oG.", "oSo"},
    {"oFoo", "oMoo", "oo.o", "ooMo", "ooSo"},
    {"ooFo", "o.=o", "#==o", "o=oo", "oS#o"},
};

TEST_F(LevelPictures, NewFromAPictureChecksShufflesAndShowsItBack) {
    for (const auto& rows : levels) {
        SCOPED_TRACE(Lines(rows));
        const std::string picture = folder.Write("level.txt", Lines(rows)).string();
        const std::string file = Path("level.json");
        // Every picture uses the same level.json, and new refuses an existing file without
        // --force, so the one from the round before has to go first.
        fs::remove(file);

        Outcome run = RunTool({"new", "--picture", picture, "--seed", "5", file});
        ASSERT_EQ(run.code, 0) << run.out << run.err;
        EXPECT_TRUE(run.out.starts_with(file + ": ")) << run.out;
        EXPECT_NE(run.out.find(" swipe"), std::string::npos) << run.out;

        const auto loaded = LevelFile::Load(file);
        ASSERT_TRUE(loaded) << loaded.error;
        const Level& level = *loaded.level;
        EXPECT_TRUE(level.isLevelCorrect);
        EXPECT_FALSE(level.needUpdateShuffle);
        EXPECT_NE(level.itemsShuffled, level.items);
        std::vector<std::string_view> views(rows.begin(), rows.end());
        const auto drawn = LevelPicture::Parse(views);
        ASSERT_TRUE(drawn) << drawn.error;
        EXPECT_EQ(level.items, drawn.level->items);
        EXPECT_EQ(level.extraProps, drawn.level->extraProps);
        EXPECT_EQ(level.start, drawn.level->start);
        EXPECT_EQ(level.finish, drawn.level->finish);
        EXPECT_EQ(LevelPicture::Draw(level, level.items), rows);

        EXPECT_EQ(RunTool({"check", file}).code, 0);
        // Cuts the count out of FILE: N swipes. The + 2 skips the colon and space after the name,
        // and the length runs up to the space before swipe, so a count of 12 gives two characters.
        // Searching for swipe without the s covers a count of 1 as well.
        const std::string swipes = run.out.substr(file.size() + 2, run.out.find(" swipe") - file.size() - 2);
        EXPECT_TRUE(RunTool({"solve", file}).out.starts_with(file + ": " + swipes + " swipe")) << swipes;

        run = RunTool({"show", file});
        EXPECT_EQ(run.code, 0) << run.out;
        std::istringstream shown(run.out);
        std::string line;
        std::getline(shown, line);
        EXPECT_EQ(line, file + ": " + std::to_string(level.size.x) + "x" + std::to_string(level.size.y) + ", ok start " +
                            level.start.ToString() + " finish " + level.finish.ToString());
        std::getline(shown, line);
        EXPECT_EQ(line, "solved   start");
        const std::vector<std::string> start = LevelPicture::Draw(level, level.itemsShuffled);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            std::getline(shown, line);
            // The start picture begins 9 characters in, under its heading: solved has 6 letters
            // and 3 spaces follow. A row of 3 gets 6 spaces and a row of 4 gets 5. The listed
            // pictures must not be wider than 9, or the unsigned subtraction would wrap.
            EXPECT_EQ(line, rows[row] + std::string(9 - rows[row].size(), ' ') + start[row]);
        }
        EXPECT_FALSE(std::getline(shown, line)) << "nothing after the pictures";
    }
}

TEST_F(LevelPictures, TheSameSeedGivesTheSameFileAndStandardInputWorks) {
    const std::string picture = Lines(levels[1]);
    const std::string first = Path("first.json");
    const std::string second = Path("second.json");
    ASSERT_EQ(RunTool({"new", "--picture", folder.Write("p.txt", picture).string(), "--seed", "9", first}).code, 0);
    // The options come in another order and the picture through standard input, yet the bytes must
    // match, so neither may affect the shuffle.
    const Outcome run = RunTool({"new", "--seed", "9", "--picture", "-", second}, picture);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TempFolder::Read(first), TempFolder::Read(second));

    const Outcome random = RunTool({"new", "--picture", "-", Path("third.json")}, picture);
    EXPECT_EQ(random.code, 0);
    EXPECT_TRUE(random.err.starts_with("seed ")) << "an unseeded shuffle says its seed, to make it again";
}

// A picture's start can be asked to be deep: the walk away from it goes on until the start
// needs the swipes asked for, and the same seed walks the same way.
TEST_F(LevelPictures, MinMovesAsksForADeepStart) {
    const std::string picture = folder.Write("deep.txt", "oFoo\no=oo\no=.o\no=oo\nS=oo\n").string();
    const std::string file = Path("deep.json");
    const Outcome run = RunTool({"new", "--picture", picture, "--seed", "3", "--min-moves", "9", file});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const auto level = LevelFile::Load(file);
    ASSERT_TRUE(level) << level.error;
    // Solves the saved level afresh and holds the printed count against that, so the depth is not
    // taken on the tool's word. The outcome is asserted first because the number of swipes means
    // something only for a solved level.
    const railslide::SolveResult solved = railslide::LevelSolver::Solve(*level.level);
    ASSERT_EQ(solved.outcome, railslide::SolveResult::Outcome::Solved);
    EXPECT_GE(solved.swipes.size(), 9u);
    EXPECT_EQ(run.out, file + ": " + std::to_string(solved.swipes.size()) + " swipes, seed 3\n");

    const std::string again = Path("again.json");
    ASSERT_EQ(RunTool({"new", "--picture", picture, "--seed", "3", "--min-moves", "9", again}).code, 0);
    EXPECT_EQ(TempFolder::Read(file), TempFolder::Read(again));

    // Exit code 2 marks wrong use of the command: --min-moves has to ask for at least one move,
    // and it does not go with --size, whose draft has no road to walk away from.
    EXPECT_EQ(RunTool({"new", "--picture", picture, "--min-moves", "0", Path("none.json")}).code, 2);
    EXPECT_EQ(RunTool({"new", "--size", "3x3", "--min-moves", "4", Path("none.json")}).code, 2);
}

TEST_F(LevelPictures, PicturesTheGameCannotPlayAreRefusedAndNothingIsWritten) {
    struct Case {
        std::string picture;
        int code;
        std::string message;
    };
    // Code 1 is for a picture that can be read but makes no playable level, code 2 for text that
    // cannot be read as a picture. In the third case S stands at [1, 0], but the road piece beside
    // it at [2, 0] carries the road one cell further, so that cell is the true end. In the seventh
    // the tab between two tiles is reported by its byte value.
    const std::vector<Case> cases = {
        {"ooo\no=o\no=.\n", 1, "Level should have one enterence"},
        {"o=o\n.=o\n.=o\n", 1, "Level should have 1 empty cell"},
        {"oFo\no=.\noS=\n", 1, "S and F must mark the road's ends, which are at [2, 0] and [1, 2]"},
        {"oFo\ng=o\n.So\n", 1, "cannot be played: "},
        {"oFo\no=\n.So\n", 2, "picture row 2 has 2 cells, the first row has 3"},
        {"oFo\no=x\n.So\n", 2, "picture row 2 column 3: unknown character 'x'"},
        {"oFo\no\to\n.So\n", 2, "unknown character byte 0x09"},
        {"\n \n", 2, "the picture is empty"},
        {std::string(17, 'o') + "\n", 2, "a level has at most 16 either way"},
    };
    const std::string file = Path("out.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const Outcome run = RunTool({"new", "--picture", "-", "--seed", "1", file}, c.picture);
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(LevelPictures, TheFormatIgnoresLineEndsAndBlankLinesAroundIt) {
    // Mixes both kinds of line end, blank lines before and after, and two spaces behind the first
    // row. None of them may add a row or widen one, or the size would not be 3 x 3.
    const auto parsed = LevelPicture::Parse("\r\n\noFo  \r\no=o\r\n.So\r\n\r\n");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.level, LevelFromPicture({"oFo", "o=o", ".So"}));
    EXPECT_EQ(parsed.level->size, Index2(3, 3));
    // F, = and S all store code 2, so marking an end does not change the tile. Column 0 read from
    // the bottom is the gap, 0, then two plain tiles, 1 and 1.
    EXPECT_EQ(parsed.level->items[1].ints, (std::vector<std::int32_t>{2, 2, 2})) << "column 1, bottom row first";
    EXPECT_EQ(parsed.level->items[0].ints, (std::vector<std::int32_t>{0, 1, 1}));
}

TEST_F(LevelPictures, AnEmptyDraftShowsAsPlainTilesWithOneGap) {
    const std::string file = Path("draft.json");
    Outcome run = RunTool({"new", "--size", "4x3", file});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, file + ": draft of 4x3\n");
    // LoadDraft reads a level that is not finished. This one has no road, so isLevelCorrect must
    // be false; show still draws it but exits with 1.
    const auto draft = LevelFile::LoadDraft(file);
    ASSERT_TRUE(draft) << draft.error;
    EXPECT_FALSE(draft.level->isLevelCorrect);
    run = RunTool({"show", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, file +
                           ": 4x3, Level should have one enterence (on the bottom) and one exit (on the top). Please "
                           "add both.\n"
                           "solved   start\n"
                           "oooo     oooo\n"
                           "oooo     oooo\n"
                           ".ooo     .ooo\n");

    // A zero side, a side over 16, a single number and three numbers are all wrong use, and none
    // may leave a file.
    for (const std::string size : {"0x3", "17x2", "4", "4x3x1"}) {
        EXPECT_EQ(RunTool({"new", "--size", size, Path("other.json")}).code, 2) << size;
    }
    EXPECT_FALSE(fs::exists(Path("other.json")));
}

TEST_F(LevelPictures, WritingCommandsReplaceAFileOnlyWithForce) {
    const std::string file = folder.Write("taken.json", "precious").string();
    const std::string picture = folder.Write("p.txt", Lines(levels[0])).string();
    const std::vector<std::vector<std::string>> writes = {
        {"new", "--picture", picture, "--seed", "2", file},
        {"new", "--size", "3x3", file},
        {"generate", "--size", "3x4", "--seed", "4", file},
    };
    for (std::vector<std::string> args : writes) {
        SCOPED_TRACE(::testing::PrintToString(args));
        Outcome run = RunTool(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, file + ": already exists; add --force to replace it\n");
        EXPECT_EQ(TempFolder::Read(file), "precious");

        // Goes in just before the last argument, so the file name stays at the end.
        args.insert(args.end() - 1, "--force");
        run = RunTool(args);
        EXPECT_EQ(run.code, 0) << run.err;
        // Read with LoadDraft because new --size writes a draft without a road, which is one of
        // the three results tried here.
        EXPECT_TRUE(LevelFile::LoadDraft(file)) << "replaced by a level";
        // Puts the old text back, so the next command again finds a file it has to refuse.
        folder.Write("taken.json", "precious");
    }
}

TEST_F(LevelPictures, EveryCommandExplainsItselfWithAnExample) {
    for (const std::string command : {"check", "shuffle", "solve", "generate", "show", "new", "pack"}) {
        const Outcome run = RunTool({command, "--help"});
        EXPECT_EQ(run.code, 0) << command;
        EXPECT_TRUE(run.out.starts_with("usage: railslide-levels " + command)) << run.out;
        // The newline in front demands a line that starts with the command's name, so the usage
        // line at the top does not count as a match.
        EXPECT_NE(run.out.find("\n" + command + " "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nexample: railslide-levels " + command), std::string::npos) << run.out;
    }
    const Outcome all = RunTool({"--help"});
    EXPECT_NE(all.out.find("example: railslide-levels new --picture"), std::string::npos);
}

}  // namespace
