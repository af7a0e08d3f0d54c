/*
 * Checks the search for a road between entrance and exit: the path it records, the gold it counts,
 * the bars it highlights when some gold is missed, and when the level is complete. Boards are
 * played from text and the results read from the playfield. The recorded path starts at the
 * entrance and leaves out the exit cell.
 */
#include <gtest/gtest.h>

#include "player/GoldItemBehaviour.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct RoadCheck : GameFixture {
    // A cell without gold also gives false, so where a bar must exist its presence has to be
    // checked separately.
    bool Highlighted(int x, int y) const {
        const GoldItemBehaviour* bar = CellAt(x, y).goldItemRef;
        return bar && bar->animator->PlayingTrigger() == Animator::StringToHash("Highlight");
    }
    // Locked input alone proves nothing, because input is also locked while a tile slides; the
    // running completion animation tells the two apart.
    bool Complete() const { return !Playfield().isTouchActive && Playfield().completeAnimation.IsRunning(); }
};

// Turns cells into world points on the ground: cell {1, 2} becomes (1, 0, 2), so a board row is a
// z coordinate.
std::vector<Vec3> Points(std::initializer_list<Index2> cells) {
    std::vector<Vec3> points;
    for (const Index2& c : cells) points.push_back(c.ToVector3XZ(0.0f));
    return points;
}

}  // namespace

TEST_F(RoadCheck, AConnectedRoadMissingGoldHighlightsOnlyTheBarsOffIt) {
    Play({
        "F.oo",
        "Gooo",
        "=oGo",
        "Sooo",
    });
    rt->Step();
    EXPECT_FALSE(Complete());
    EXPECT_TRUE(Playfield().isTouchActive);
    EXPECT_EQ(Playfield().goldBarsPicked, 1);
    // The road runs up column 0 through one of the two bars, so the bar at (2, 1) is the one left
    // over.
    EXPECT_EQ(Playfield().playerMovePath, Points({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(Highlighted(2, 1));
    EXPECT_FALSE(Highlighted(0, 2));
}

TEST_F(RoadCheck, MovingTheExitTileAwayFailsAtOnceAndKeepsTheLastRoad) {
    Play({
        "F.oo",
        "Gooo",
        "=oGo",
        "Sooo",
    });
    rt->RunFor(2.0f);
    EXPECT_TRUE(Highlighted(2, 1)) << "a missed bar keeps pulsing until the next swipe";
    const auto road = Playfield().playerMovePath;
    // The exit slides from (0, 3) into the gap at (1, 3), where the cell below it is a plain tile.
    SwipeAndSettle(Index2::right);
    ASSERT_EQ(Gap(), Index2(0, 3));
    EXPECT_FALSE(Highlighted(2, 1)) << "nothing is highlighted when the exit has no road";
    EXPECT_EQ(Playfield().playerMovePath, road);
    EXPECT_EQ(Playfield().goldBarsPicked, 1);
}

// A bar put back in its pool while it pulses comes out again at its own size, on the level
// loaded after it as on the same level reloaded.
TEST_F(RoadCheck, ABarPutAwayMidPulseComesBackAtItsOwnSize) {
    Play({
        "F.oo",
        "Gooo",
        "=oGo",
        "Sooo",
    });
    // This layout has no road, so nothing should pulse on it. It holds two bars like the first
    // level, and both are checked below because either may be the one that was pulsing.
    const int next = AddLevel({
        "Fo.o",
        "oGoo",
        "ooGo",
        "Sooo",
    });
    rt->RunUntil([this] { return Highlighted(2, 1); }, 600);
    rt->RunFor(0.15f);
    ASSERT_TRUE(Highlighted(2, 1));
    const Transform* model = CellAt(2, 1).goldItemRef->transform.Find("Model");
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->LocalScale().x, 1.1f) << "the case needs a bar caught mid-pulse";
    LevelController::Load(*LevelsDatabase::GetLevel(next));
    rt->Step(2);
    int bars = 0;
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{2, 1}}) {
        const GoldItemBehaviour* bar = CellAt(x, y).goldItemRef;
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(Highlighted(x, y));
        EXPECT_EQ(bar->transform.Find("Model")->LocalScale(), Vec3(1.0f)) << x << ", " << y;
        ++bars;
    }
    EXPECT_EQ(bars, 2);
}

TEST_F(RoadCheck, WorkedExamples) {
    struct Case {
        const char* name;
        Picture picture;
        std::vector<Vec3> path;
    };
    // In the second example the exit (1, 3) touches gold at (1, 2) and road at (2, 3). The path
    // takes the gold, then loops through (2, 2) and (2, 1) to (1, 1). In the tunnel example it
    // jumps from (1, 1) to (2, 3) with no cells between.
    const Case cases[] = {
        {"a dead end after the gold is left behind",
         {"oFo.",
          "oG==",
          "o=oo",
          "oSoo"},
         Points({{1, 0}, {1, 1}, {1, 2}})},
        {"gold below beats plain road to the right",
         {"oF=o",
          "oG=o",
          "o==o",
          "oS.o"},
         Points({{1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}})},
        {"the tunnel: from the exit to A, from B to the entrance",
         {"oFMo",
          "oooo",
          "oMo.",
          "oSoo"},
         Points({{1, 0}, {1, 1}, {2, 3}})},
        {"exit right above the entrance",
         {"oF",
          ".S"},
         Points({{1, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(c.picture);
        EXPECT_TRUE(Complete());
        EXPECT_EQ(Playfield().playerMovePath, c.path);
        EXPECT_EQ(Playfield().goldBarsPicked, Playfield().goldBarsAmount);
    }
    // The board is still the last example, two by two: its exit (1, 1) holds 0 and its gap (0, 0)
    // holds -1.
    EXPECT_TRUE(Playfield().pathMatrix[1][1] == 0 && Playfield().pathMatrix[0][0] == -1);
}

TEST_F(RoadCheck, TheTunnelRecordsWhereTheWalkGoesUnderground) {
    Play({
        "oFMo",
        "oooo",
        "oMo.",
        "oSoo",
    });
    EXPECT_TRUE(Playfield().minesPassed);
    EXPECT_EQ(Playfield().firstMinePosition, Vec3(1, 0, 1)) << "B, the mine the walk enters";
}
