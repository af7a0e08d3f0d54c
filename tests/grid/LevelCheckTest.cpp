#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/LevelPicture.h"

using railslide::Index2;
using railslide::Level;
using railslide::testing::LevelFromPicture;

namespace {

const std::string OneGap = "Level should have 1 empty cell (to be able move other).";
const std::string Ends = "Level should have one enterence (on the bottom) and one exit (on the top).";
const std::string Mines = "Level can contain only 2 mines. Current amount: ";

// Where start and finish were before the check, to see which ones it wrote.
const Index2 Untouched(9, 9);

struct CheckCase {
    const char* name;
    std::initializer_list<std::string_view> picture;
    std::string error;  // empty: the level is correct
    Index2 start = Untouched;
    Index2 finish = Untouched;
};

TEST(LevelCheck, VerdictMessageAndEnds) {
    const CheckCase cases[] = {
        {"straight road", {"o=o", "o=o", ".=o"}, "", {1, 0}, {1, 2}},
        {"winding road with fixed tiles", {"##=", "o==", "==#", "=.o"}, "", {0, 0}, {2, 3}},
        {"no gap", {"o=o", "o=o", "o=o"}, OneGap + " Please add one.", {1, 0}, {1, 2}},
        {"two gaps", {".=o", "o=o", ".=o"}, OneGap + "Please remove excessive.", {1, 0}, {1, 2}},
        {"entrance only", {"ooo", "o=o", ".=o"}, Ends + " Please add both.", {1, 0}},
        {"three ends", {"o=o", "===", "=.="}, Ends + "Please remove excessive.", {2, 0}, {1, 2}},
        {"one mine", {"o=o", "oMo", ".=o"}, Mines + "1", {1, 0}, {1, 2}},
        {"three mines", {"o=o", "oMo", "oMo", "oMo", ".=o"}, Mines + "3", {1, 0}, {1, 4}},
        {"two mines", {"o=o", "oMo", "o.o", "oMo", "o=o"}, "", {1, 0}, {1, 4}},
        // Neither the mine on the exit nor the one on the gap counts; only the plain tile's does.
        {"mines on an end and on the gap", {"oMo", "o=m", "@=o"}, Mines + "1", {1, 0}, {1, 2}},
        // Every road cell has two road neighbours: no end anywhere, start and finish untouched.
        {"road loop", {"==.", "==o"}, Ends + " Please add both."},
        // Ends are counted, not told apart; the last qualifying bottom cell becomes start.
        {"two entrances and no exit", {"ooo", "===", "=.="}, "", {2, 0}},
        {"one row", {"==."}, "", {1, 0}},
        // The first failing rule decides the message, even when later ones fail too.
        {"no gap, no ends, one mine", {"oMo", "ooo"}, OneGap + " Please add one."},
        {"no ends, one mine", {"oMo", ".oo"}, Ends + " Please add both."},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = LevelFromPicture(c.picture);
        level.start = Untouched;
        level.finish = Untouched;
        const Level before = level;
        level.CheckLevel();
        EXPECT_EQ(level.isLevelCorrect, c.error.empty());
        EXPECT_EQ(level.errorString, c.error);
        EXPECT_EQ(level.start, c.start);
        EXPECT_EQ(level.finish, c.finish);
        EXPECT_EQ(level.items, before.items);
        EXPECT_EQ(level.itemsShuffled, before.itemsShuffled);
        EXPECT_EQ(level.extraProps, before.extraProps);
    }
}

TEST(LevelCheck, NewLevelAndEmptyGrid) {
    Level level;
    EXPECT_FALSE(level.isLevelCorrect);
    EXPECT_EQ(level.errorString, "");
    level.CheckLevel();
    EXPECT_FALSE(level.isLevelCorrect);
    EXPECT_EQ(level.errorString, OneGap + " Please add one.");

    level.size = Index2(-2, 3);
    level.CheckLevel();
    EXPECT_EQ(level.errorString, OneGap + " Please add one.");
}

TEST(LevelCheck, ACorrectCheckClearsTheLastMessage) {
    Level level = LevelFromPicture({"o=o", "o=o", "o=o"});
    level.CheckLevel();
    ASSERT_FALSE(level.errorString.empty());
    level.items[0].ints[0] = 0;
    level.CheckLevel();
    EXPECT_TRUE(level.isLevelCorrect);
    EXPECT_EQ(level.errorString, "");
}

TEST(LevelCheck, LayoutsShorterThanTheSizeAreRefusedNotRead) {
    Level level = LevelFromPicture({"o=o", "o=o", ".=o"});
    level.size = Index2(4, 3);
    level.CheckLevel();
    EXPECT_FALSE(level.isLevelCorrect);
    EXPECT_EQ(level.errorString, "Level layout does not match its size.");

    level = LevelFromPicture({"o=o", "o=o", ".=o"});
    level.extraProps[2].ints.pop_back();
    level.CheckLevel();
    EXPECT_EQ(level.errorString, "Level layout does not match its size.");
}

}  // namespace
