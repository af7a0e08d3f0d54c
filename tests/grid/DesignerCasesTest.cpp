// Levels a designer made where the authoring tools and the game used to disagree. Each is drawn,
// checked with CheckLevel as `check --write` would leave it, and then put to `check`, `solve`
// and the game's levels database.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "LevelsTool.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelFile.h"
#include "grid/LevelsDatabase.h"
#include "support/LevelPicture.h"
#include "support/TempFolder.h"

namespace railslide {
namespace {

using testing::LevelFromPicture;
using testing::TempFolder;

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = tools::RunLevelsTool(args, out, err);
    return {code, out.str(), err.str()};
}

struct DesignerCase {
    const char* name;
    std::initializer_list<std::string_view> picture;
    // Applied after CheckLevel: what the picture cannot draw.
    std::function<void(Level&)> edit;
    std::string check;       // what `check` prints after the file's name
    std::string solveOut;    // what `solve` prints, swipes only; empty when it refuses
    std::string refusal;     // why the game refuses the level; empty when it plays it
};

const DesignerCase Cases[] = {
    {"gold on a plain tile", {"oFo", "g=o", ".So"}, nullptr,
     "ok start [1, 0] finish [1, 2]", "", "gold without road at (0, 1)"},
    // The validator leaves a mine on an end uncounted; the game counts every mine.
    {"one mine on the exit", {"oMo", "o=o", ".So"}, nullptr,
     "ok start [1, 0] finish [1, 2]", "", "it needs no mines or two, found 1"},
    // The gap carries its mine away with the first swipe; the tunnel still ends where it stood.
    {"a mine under the gap", {"Foo", "M=@", "ooS"}, nullptr,
     "Level should have one enterence (on the bottom) and one exit (on the top). Please add both.", "1 swipe: right",
     ""},
    {"two gaps to start from", {"o=o", "o=o", ".=o"}, [](Level& level) { level.itemsShuffled[0].ints[2] = 0; },
     "ok start [1, 0] finish [1, 2]", "", "it needs exactly one gap, found 2"},
};

TEST(DesignerCases, ToolsAndGameGiveOneAnswer) {
    for (const DesignerCase& c : Cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Level level = LevelFromPicture(c.picture);
        level.CheckLevel();
        if (c.edit) c.edit(level);
        const std::string file = folder.Write("levels/level_001.json", LevelFile::ToJson(level)).string();
        const std::string database =
            folder.Write("levels/database.json", R"({"database": [{"number": 1, "level": "level_001.json"}]})").string();
        const bool playable = c.refusal.empty();

        ToolRun run = Tool({"check", file});
        std::string expected = file + ": " + c.check + "\n";
        if (!playable) expected += file + ": cannot be played: " + c.refusal + "\n";
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.code, playable && c.check.starts_with("ok") ? 0 : 1);

        run = Tool({"solve", file});
        if (playable) {
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(run.out.rfind(file + ": " + c.solveOut + " (states ", 0), 0u) << run.out;
        } else {
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, file + ": cannot solve: " + c.refusal + "\n");
        }

        const DatabaseLoadResult loaded = LevelsDatabase::Load(database);
        EXPECT_EQ(static_cast<bool>(loaded), playable);
        EXPECT_EQ(loaded.error, playable ? "" : file + ": cannot be played: " + c.refusal);
    }
}

// A designer's draft holds the layouts; what `check --write` fills in may be missing or stale.
TEST(DesignerCases, CheckWorksOnDraftsTheGameWouldNotRead) {
    TempFolder folder;
    Level level = LevelFromPicture({"o=o", "o=o", ".=o"});
    ASSERT_TRUE(LevelAuthoring::Shuffle(level, 1));
    level.start = Index2(7, -3);
    level.finish = Index2(0, 0);
    const std::string stale = folder.Write("stale.json", LevelFile::ToJson(level)).string();
    std::string text = LevelFile::ToJson(level);
    for (const char* field : {"isLevelCorrect", "errorString", "start", "finish"}) {
        const std::size_t at = text.find(std::string("  \"") + field + "\"");
        ASSERT_NE(at, std::string::npos) << field;
        text.erase(at, text.find('\n', at) + 1 - at);
    }
    text.replace(text.rfind(",\n}"), 3, "\n}");  // errorString was last: its comma goes with it
    const std::string bare = folder.Write("bare.json", text).string();
    ASSERT_FALSE(LevelFile::Load(stale)) << "the game's reader stays strict";
    ASSERT_FALSE(LevelFile::Load(bare));

    // The game plays the stored ends, so until --write sets them the level cannot be won.
    const std::pair<std::string, std::string> cases[] = {
        {stale, "its stored start [7, -3] (off the grid) and stored finish [0, 0] are not the road's ends [1, 0] and [1, 2]; check --write sets them"},
        {bare, "its stored start [0, 0] and stored finish [0, 0] are not the road's ends [1, 0] and [1, 2]; check --write sets them"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        ToolRun run = Tool({"check", file});
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.out, file + ": ok start [1, 0] finish [1, 2]\n" + file + ": cannot be won: " + why + "\n");
        run = Tool({"check", "--write", file});
        EXPECT_EQ(run.code, 0) << run.err;
        const LevelLoadResult written = LevelFile::Load(file);
        ASSERT_TRUE(written) << written.error;
        EXPECT_TRUE(written.level->isLevelCorrect);
        EXPECT_EQ(written.level->start, Index2(1, 0));
        EXPECT_EQ(written.level->finish, Index2(1, 2));
        run = Tool({"check", file});
        EXPECT_EQ(run.code, 0) << run.out;
    }
}

}  // namespace
}  // namespace railslide
