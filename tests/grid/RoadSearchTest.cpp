#include "grid/RoadSearch.h"

#include <gtest/gtest.h>

#include "support/LevelPicture.h"

namespace railslide {
namespace {

using testing::LevelFromPicture;

struct Searched {
    bool ran = false;
    RoadSearch search;
    int goldAmount = 0;
};

Searched Search(std::initializer_list<std::string_view> rows) {
    const RoadGrid grid = RoadGrid::FromLevel(LevelFromPicture(rows));
    Searched s;
    s.goldAmount = grid.GoldCount();
    s.ran = s.search.Run(grid);
    return s;
}

TEST(RoadSearch, WalkingPathRunsFromEntranceToTheCellBeforeTheExit) {
    Searched s = Search({
        "Foo",
        "==.",
        "oSo",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_TRUE(s.search.Connected());
    EXPECT_EQ(s.search.Path(), (std::vector<Index2>{{1, 0}, {1, 1}, {0, 1}}));
}

TEST(RoadSearch, ExitWithoutRoadStopsAtOnceWithNothingOfThePreviousRun) {
    Level picture = LevelFromPicture({
        "Fo",
        "S.",
    });
    RoadSearch search;
    ASSERT_TRUE(search.Run(RoadGrid::FromLevel(picture)));
    ASSERT_EQ(search.Path(), (std::vector<Index2>{{0, 0}}));

    ASSERT_TRUE(search.Connected());

    picture.itemsShuffled[0].ints[1] = static_cast<int>(CellType::Movable);  // the exit's road tile was slid away
    EXPECT_FALSE(search.Run(RoadGrid::FromLevel(picture)));
    EXPECT_FALSE(search.Connected());
    EXPECT_TRUE(search.Path().empty());
    EXPECT_EQ(search.GoldPicked(), 0);
    EXPECT_FALSE(search.MinesPassed());
}

TEST(RoadSearch, ConnectedRoadThatMissesGoldIsNotComplete) {
    Searched s = Search({
        "F=G",
        "=oo",
        "So.",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_TRUE(s.search.Connected());
    EXPECT_EQ(s.search.GoldPicked(), 0);
    EXPECT_EQ(s.goldAmount, 1);
    EXPECT_EQ(s.search.Path(), (std::vector<Index2>{{0, 0}, {0, 1}}));
}

TEST(RoadSearch, GoldNeighbourIsPreferredAndADeadEndAfterGoldIsTakenBack) {
    // From (0, 2) the plain road to the right is ignored for the gold below; below the gold
    // the search first runs into the dead end (1, 1)-(1, 2) and still completes.
    Searched s = Search({
        "Foo",
        "==o",
        "G=.",
        "Soo",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_TRUE(s.search.Connected());
    EXPECT_EQ(s.search.GoldPicked(), 1);
    EXPECT_EQ(s.search.Path(), (std::vector<Index2>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(s.search.Visited({1, 2}));
}

TEST(RoadSearch, GoldOnTheExitCountsAndGoldOnTheEntranceDoesNot) {
    Level picture = LevelFromPicture({
        "F",
        "S",
    });
    picture.extraProps[0].ints = {1, 1};
    RoadSearch search;
    ASSERT_TRUE(search.Run(RoadGrid::FromLevel(picture)));
    EXPECT_TRUE(search.Connected());
    EXPECT_EQ(search.GoldPicked(), 1);
    EXPECT_EQ(search.Path(), (std::vector<Index2>{{0, 0}}));
}

TEST(RoadSearch, TunnelJoinsTheTwoMines) {
    // The exit reaches mine A at (0, 2); the road from mine B at (3, 1) reaches the entrance.
    Searched s = Search({
        "Fooo",
        "Mooo",
        "o.oM",
        "oooS",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_TRUE(s.search.Connected());
    EXPECT_TRUE(s.search.MinesPassed());
    EXPECT_EQ(s.search.FirstMinePosition(), Index2(3, 1));
    EXPECT_EQ(s.search.Path(), (std::vector<Index2>{{3, 0}, {3, 1}, {0, 2}}));
}

TEST(RoadSearch, TunnelIsUsedOnceAndAFailedJumpIsTakenBack) {
    // The jump from the mine below the exit lands on a dead end. A mine is never left by an
    // ordinary step, so the entrance right below it is not reached.
    Searched s = Search({
        "FoM",
        "Moo",
        "S.o",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_FALSE(s.search.Connected());
    EXPECT_FALSE(s.search.MinesPassed());
    EXPECT_TRUE(s.search.Path().empty());
}

TEST(RoadSearch, PlainTileWithGoldBesideTheRoadBlocksIt) {
    // Gold off the road still switches the preference on, and the visit fails: level files
    // must keep gold on road tiles.
    Searched s = Search({
        "Fg",
        "=o",
        "S.",
    });
    ASSERT_TRUE(s.ran);
    EXPECT_FALSE(s.search.Connected());
}

TEST(RoadSearch, IsCompleteNeedsEveryGoldBar) {
    const Level picture = LevelFromPicture({
        "F=o",
        "G=.",
        "Soo",
    });
    RoadSearch search;
    EXPECT_TRUE(search.IsComplete(RoadGrid::FromLevel(picture), 1));
    EXPECT_FALSE(search.IsComplete(RoadGrid::FromLevel(picture), 2));
}

}  // namespace
}  // namespace railslide
