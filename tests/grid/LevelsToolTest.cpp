#include "LevelsTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "grid/LevelFile.h"
#include "support/LevelPicture.h"
#include "support/TempFolder.h"

using railslide::Level;
using railslide::LevelFile;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;
namespace tools = railslide::tools;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = tools::RunLevelsTool(args, out, err);
    return {code, out.str(), err.str()};
}

class LevelsTool : public ::testing::Test {
protected:
    std::string Write(const std::string& name, std::initializer_list<std::string_view> picture) {
        const Level level = LevelFromPicture(picture);
        return folder.Write(name, LevelFile::ToJson(level)).string();
    }

    void SetUp() override { ResetOffsets(); }

    static void ResetOffsets() {
        using railslide::Index2;
        Level::randomOffsets = {Index2::left, Index2::right, Index2::down, Index2::up};
    }

    TempFolder folder;
};

TEST_F(LevelsTool, CheckPrintsOneLinePerFileAndExitsByTheWorst) {
    const std::string good = Write("good.json", {"o=o", "o=o", ".=o"});
    const std::string gaps = Write("gaps.json", {".=o", "o=o", ".=o"});
    const std::string missing = (folder.path / "missing.json").string();
    const std::string before = TempFolder::Read(good);

    Outcome run = Tool({"check", good});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, good + ": ok start [1, 0] finish [1, 2]\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TempFolder::Read(good), before) << "nothing is written without --write";

    run = Tool({"check", good, gaps});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, good + ": ok start [1, 0] finish [1, 2]\n" + gaps +
                           ": Level should have 1 empty cell (to be able move other).Please remove excessive.\n");

    run = Tool({"check", missing, gaps, good});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, missing + ": cannot read the file (No such file or directory)\n");
    EXPECT_EQ(run.out, gaps + ": Level should have 1 empty cell (to be able move other).Please remove excessive.\n" +
                           good + ": ok start [1, 0] finish [1, 2]\n");
}

TEST_F(LevelsTool, CheckWriteStoresTheVerdict) {
    const std::string good = Write("good.json", {"o=o", "o=o", ".=o"});
    const std::string bad = Write("bad.json", {"o=o", "o=o", "o=o"});
    const Outcome run = Tool({"check", "--write", good, bad});
    EXPECT_EQ(run.code, 1);

    const auto checked = LevelFile::Load(good);
    ASSERT_TRUE(checked) << checked.error;
    EXPECT_TRUE(checked.level->isLevelCorrect);
    EXPECT_EQ(checked.level->start, railslide::Index2(1, 0));
    EXPECT_EQ(checked.level->finish, railslide::Index2(1, 2));

    const auto failed = LevelFile::Load(bad);
    ASSERT_TRUE(failed) << failed.error;
    EXPECT_FALSE(failed.level->isLevelCorrect);
    EXPECT_EQ(failed.level->errorString, "Level should have 1 empty cell (to be able move other). Please add one.");
}

TEST_F(LevelsTool, ShuffleWritesTheStartingLayoutAndIsRepeatableForASeed) {
    const std::string first = Write("first.json", {"o=oo", "o=oo", "o=oo", ".=oo"});
    const std::string second = Write("second.json", {"o=oo", "o=oo", "o=oo", ".=oo"});
    Outcome run = Tool({"shuffle", first, "--seed", "11"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, first + ": shuffled\n");
    ResetOffsets();
    run = Tool({"shuffle", "--seed", "11", second});
    EXPECT_EQ(run.code, 0) << run.err;

    const auto a = LevelFile::Load(first);
    const auto b = LevelFile::Load(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.level->itemsShuffled, b.level->itemsShuffled);
    EXPECT_NE(a.level->itemsShuffled, a.level->items);
    EXPECT_EQ(a.level->items, LevelFromPicture({"o=oo", "o=oo", "o=oo", ".=oo"}).items);
    EXPECT_FALSE(a.level->needUpdateShuffle);

    run = Tool({"shuffle", first});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err.rfind("seed ", 0), 0u) << "an unseeded run says which seed it drew";
}

TEST_F(LevelsTool, ShuffleReportsLevelsItCannotMove) {
    const std::string boxed = Write("boxed.json", {"o=o", "#G#", "M.M", "=#o"});
    const std::string noGap = Write("nogap.json", {"o=o", "o=o"});
    const std::string before = TempFolder::Read(noGap);

    Outcome run = Tool({"shuffle", boxed, "--seed", "3"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, boxed + ": Breaking shuffle\n" + boxed + ": the shuffled layout is the solved one; try another seed\n");

    run = Tool({"shuffle", noGap, "--seed", "3"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, noGap + ": Cannot shuffle: the level has no empty cell\n");
    EXPECT_EQ(TempFolder::Read(noGap), before);

    const std::string broken = folder.Write("broken.json", "{").string();
    run = Tool({"shuffle", broken, "--seed", "3"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind(broken + ": malformed JSON: ", 0), 0u) << run.err;
}

TEST_F(LevelsTool, BadUsageExitsWithTwo) {
    const std::string good = Write("good.json", {"o=o", "o=o", ".=o"});
    const std::vector<std::vector<std::string>> usages = {
        {},
        {"solve", good},
        {"check"},
        {"check", "--write"},
        {"check", good, "--force"},
        {"shuffle"},
        {"shuffle", good, "--seed"},
        {"shuffle", good, "--seed", "seven"},
        {"shuffle", good, "--seed", "-1"},
        {"shuffle", good, "--seed", "18446744073709551616"},
    };
    const std::string before = TempFolder::Read(good);
    for (const auto& args : usages) {
        const Outcome run = Tool(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty()) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(TempFolder::Read(good), before);
    const Outcome help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out,
              "usage: railslide-levels check FILE... [--write]\n"
              "       railslide-levels shuffle FILE... [--seed N]\n");
}

}  // namespace
