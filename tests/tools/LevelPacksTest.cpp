/*
 * Runs the pack commands of the authoring tool in-process and judges them by exit code, printed
 * text and the folder left on disk. The fixture turns three pictures into level files; each test
 * then makes its own pack with pack new, which has to come before add, move or remove. One test
 * follows a pack through changes that work and reads it back with the game's own loader after each
 * add, move and remove. The other compares the database text with a copy taken before a run of
 * commands that must be refused.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "LevelsTool.h"
#include "grid/LevelFile.h"
#include "grid/LevelsDatabase.h"
#include "support/LevelPicture.h"
#include "support/LevelsToolRun.h"
#include "support/TempFolder.h"

using railslide::Level;
using railslide::LevelFile;
using railslide::LevelsDatabase;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;
namespace tools = railslide::tools;

using Outcome = railslide::testing::ToolOutcome;
using railslide::testing::RunTool;

class LevelPacks : public ::testing::Test {
protected:
    // The fixed seed gives the same three levels on each run. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests can count on all three files.
    void SetUp() override {
        const char* pictures[] = {"oFo\no=o\n.So\n", "oo=F\n#==o\no=oo\noS.o\n", "ooFo\no.=o\n#==o\no=oo\noS#o\n"};
        for (int i = 0; i < 3; ++i) {
            const std::string picture = folder.Write("p" + std::to_string(i) + ".txt", pictures[i]).string();
            levels.push_back((folder.path / ("made" + std::to_string(i) + ".json")).string());
            const Outcome made = RunTool({"new", "--picture", picture, "--seed", "3", levels.back()});
            ASSERT_EQ(made.code, 0) << made.out << made.err;
        }
    }

    // The level files of the pack, in play order, as the game reads them.
    std::vector<Level> Played() const {
        const auto loaded = LevelsDatabase::Load(pack / "database.json", 0);
        EXPECT_TRUE(loaded) << loaded.error;
        std::vector<Level> result;
        // After a failed load the empty list makes the caller's comparison fail too, instead of
        // reading a database that is not there.
        if (!loaded) return result;
        for (const auto& item : loaded.database->Levels()) result.push_back(*item.level);
        return result;
    }

    Level Made(int i) const { return *LevelFile::Load(levels[static_cast<std::size_t>(i)]).level; }

    TempFolder folder;
    // Initialised after folder, whose path it uses, so the two must stay declared in this order.
    fs::path pack = folder.path / "my pack";
    std::vector<std::string> levels;
};

TEST_F(LevelPacks, APackIsMadeOrderedAndCheckedWithoutWritingJson) {
    const std::string dir = pack.string();
    Outcome run = RunTool({"pack", "new", dir});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(RunTool({"pack", "check", dir}).code, 1) << "the game needs a level";

    run = RunTool({"pack", "add", dir, levels[0], levels[1], levels[2]});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, (pack / "database.json").string() + ": level 1 is level_001.json\n" +
                           (pack / "database.json").string() + ": level 2 is level_002.json\n" +
                           (pack / "database.json").string() + ": level 3 is level_003.json\n");
    EXPECT_EQ(Played(), (std::vector<Level>{Made(0), Made(1), Made(2)}));
    EXPECT_NE(TempFolder::Read(pack / "database.json").find("\"fewestSwipes\""), std::string::npos);

    ASSERT_EQ(RunTool({"pack", "move", dir, "3", "up"}).code, 0);
    // Level 3 swapped with its upper neighbour: the files went from 001, 002, 003 to 001, 003,
    // 002, and the next move makes that 003, 001, 002.
    EXPECT_EQ(Played(), (std::vector<Level>{Made(0), Made(2), Made(1)}));
    ASSERT_EQ(RunTool({"pack", "move", dir, "1", "down"}).code, 0);
    EXPECT_EQ(Played(), (std::vector<Level>{Made(2), Made(0), Made(1)}));

    run = RunTool({"pack", "remove", dir, "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Played(), (std::vector<Level>{Made(2), Made(1)})) << "numbers close up behind a removed level";
    EXPECT_FALSE(fs::exists(pack / "level_001.json")) << "its file goes with it";

    // With 003 and 002 still listed, a name taken from the number of levels would be
    // level_003.json and overwrite one of them.
    ASSERT_EQ(RunTool({"pack", "add", dir, levels[0]}).code, 0);
    EXPECT_EQ(Played(), (std::vector<Level>{Made(2), Made(1), Made(0)}));
    EXPECT_TRUE(fs::exists(pack / "level_004.json")) << "a name still in use is never reused";

    run = RunTool({"pack", "check", dir});
    EXPECT_EQ(run.code, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    for (const std::string name : {"level 1 (level_003.json): ", "level 2 (level_002.json): ", "level 3 (level_004.json): "}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_TRUE(line.starts_with(name)) << line;
        EXPECT_NE(line.find(" swipe"), std::string::npos) << line;
    }
}

TEST_F(LevelPacks, RefusedChangesLeaveThePackAsItWas) {
    const std::string dir = pack.string();
    ASSERT_EQ(RunTool({"pack", "new", dir}).code, 0);
    ASSERT_EQ(RunTool({"pack", "add", dir, levels[0], levels[1]}).code, 0);
    const std::string draft = (folder.path / "draft.json").string();
    ASSERT_EQ(RunTool({"new", "--size", "3x3", draft}).code, 0);
    const std::string before = TempFolder::Read(pack / "database.json");

    // The pack holds two levels here, so 1 up, 2 down and the number 3 all fall off its ends. The
    // add of levels[2] with the draft puts the good level first, to show that one bad file refuses
    // the whole command.
    const std::vector<std::vector<std::string>> refused = {
        {"pack", "new", dir},
        {"pack", "new", dir, "--force", "--force"},
        {"pack", "new", dir, "--forced"},
        {"pack", "new", dir, dir, "--force"},
        {"pack", "move", dir, "1", "up"},
        {"pack", "move", dir, "2", "down"},
        {"pack", "move", dir, "3", "up"},
        {"pack", "move", dir, "1", "sideways"},
        {"pack", "remove", dir, "0"},
        {"pack", "remove", dir, "3"},
        {"pack", "remove", dir, "one"},
        {"pack", "add", dir, levels[2], draft},
        {"pack", "add", dir, (folder.path / "missing.json").string()},
        {"pack", "add", dir},
        {"pack", "check", (folder.path / "elsewhere").string()},
        {"pack", "tidy", dir},
        {"pack"},
    };
    // The commands share one pack, so each must leave it unchanged for the next to be tried on the
    // same two levels.
    for (const auto& args : refused) {
        const Outcome run = RunTool(args);
        EXPECT_NE(run.code, 0) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty()) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(args);
        EXPECT_EQ(TempFolder::Read(pack / "database.json"), before) << ::testing::PrintToString(args);
    }
    EXPECT_FALSE(fs::exists(pack / "level_003.json")) << "a refused add copies nothing";
    // Kept last, since --force lets pack new take a folder that already holds a pack, and the
    // comparison with before is over by now.
    EXPECT_EQ(RunTool({"pack", "new", dir, "--force"}).code, 0);
    EXPECT_EQ(RunTool({"pack", "new", "--force", dir}).code, 0) << "--force goes on either side of the folder";
    EXPECT_EQ(RunTool({"pack", "--help"}).code, 0);
}

}  // namespace
