/*
 * Checks where mines turn, how the two mine slots are filled and emptied, and how a tunnel joins
 * two parts of a road. Turning is tested in two phases: after a move a mine looks at a
 * neighbouring road tile, while in the ending it looks along the road that will be driven. The
 * slots are static, so a scene change must clear them before the new scene's mines can register.
 * The last test compares the solver's view of a mine under the gap with what the playfield does.
 */
#include <gtest/gtest.h>

#include "content/GameTemplates.h"
#include "flow/SceneNames.h"
#include "grid/LevelSolver.h"
#include "playfield/LevelEvents.h"
#include "playfield/MineBehaviour.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Mines : GameFixture {
    // The turn about the vertical axis in degrees. In these tests 0 faces down the grid, 90 left
    // and 180 up.
    float Turn(const Handle<MineBehaviour>& mine) const { return mine->transform.LocalEulerAngles().y; }
};

}  // namespace

// The cases fix the order of preference. Mine one of the first picture has road below and to the
// right and ends at 0; that of the second has road to the left and above and ends at 90.
TEST_F(Mines, TurnTowardTheirFirstRoadNeighbourAfterAMove) {
    struct Case {
        const char* name;
        Picture picture;
        float first;
        float second;
    };
    const Case cases[] = {
        // Mine one at (1, 1), mine two at (3, 3).
        {"down before right; only up",
         {"ooF=o",
          "oooMo",
          "ooooo",
          "oM=oo",
          "o=o.S"},
         0, 180},
        // Mine one at (1, 1), mine two in the corner (4, 4) with no road beside it.
        {"left before up; none keeps its turn",
         {"oFooM",
          "ooooo",
          "o=ooo",
          "=Mooo",
          "Sooo."},
         90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(c.picture);
        EXPECT_EQ(Turn(MineBehaviour::mineOneRef), 0.0f) << "no turn while loading";
        // In both pictures this moves a plain tile of the bottom row into the gap and leaves the
        // mines' neighbours alone, so the turn comes from the move and not from a changed road.
        SwipeAndSettle(Index2::right);
        EXPECT_NEAR(Turn(MineBehaviour::mineOneRef), c.first, 1e-3f);
        EXPECT_NEAR(Turn(MineBehaviour::mineTwoRef), c.second, 1e-3f);
    }
}

// Mine one has road below at (1, 0) and to the left at (0, 1). After a move the one below would
// win with 0, but the cart comes from (0, 0) over (0, 1), so the ending must turn it to 90.
TEST_F(Mines, AtTheEndTheyFaceTheRoadTheCartWillDrive) {
    Play({
        "ooFoo",
        "ooMoo",
        "=Moo.",
        "S=ooo",
    });
    ASSERT_TRUE(Playfield().completeAnimation.IsRunning());
    EXPECT_EQ(MineBehaviour::FirstMineIndex(), Index2(1, 1));
    rt->RunFor(0.15f);
    EXPECT_NEAR(Turn(MineBehaviour::mineOneRef), 90.0f, 1e-3f) << "the road below is not driven";
    EXPECT_NEAR(Turn(MineBehaviour::mineTwoRef), 0.0f, 1e-3f) << "the exit is not on the road yet";
}

TEST_F(Mines, TheFirstTwoMinesOfASceneHoldTheSlots) {
    Play({"MoF", "o.o", "SoM"});
    MineBehaviour* one = MineBehaviour::mineOneRef.Get();
    MineBehaviour* two = MineBehaviour::mineTwoRef.Get();
    ASSERT_TRUE(one && two);
    // Both slots are taken, so this mine must register in neither; replacing one would cut the
    // tunnel of the level being played.
    GameObject& third = Instantiate(content::GameTemplates::Mine(content::PlayfieldMaterials::Get()));
    EXPECT_EQ(MineBehaviour::mineOneRef.Get(), one);
    EXPECT_EQ(MineBehaviour::mineTwoRef.Get(), two);

    const std::size_t listeners = LevelEvents::OnDisableEnvironment.Count();
    // Switching off and on is what a pooled object goes through. Subscribing again each time would
    // run the hide handler several times for one event.
    third.SetActive(false);
    third.SetActive(true);
    EXPECT_EQ(LevelEvents::OnDisableEnvironment.Count(), listeners) << "subscribed once";
    third.SetActive(false);
    LevelEvents::OnDisableEnvironment.Raise();
    EXPECT_EQ(third.GetComponent<Animator>()->PlayingTrigger(), 0) << "an inactive mine does not hide";

    // The slots read as empty straight after the load, because their mines went with the old
    // scene. The new ones fill them once a frame has been stepped.
    rt->scenes.LoadNow(SceneNames::Game);
    EXPECT_FALSE(MineBehaviour::mineOneRef) << "gone with its scene";
    rt->Step();
    EXPECT_TRUE(MineBehaviour::mineOneRef && MineBehaviour::mineTwoRef);
    EXPECT_EQ(MineBehaviour::FirstMineIndex(), Index2(0, 2));
    EXPECT_EQ(MineBehaviour::SecondMineIndex(), Index2(2, 0));
}

// The gap carries its mine away with the first swipe, as every tile carries its own mark, and
// the tunnel still ends where that mine stood: the solver's answer completes the level here.
TEST_F(Mines, AMineUnderTheGapLeavesWithTheGapAndTheSolversAnswerCompletes) {
    // The @ at (2, 1) is the gap with a mine on it. Sliding the road tile from (1, 1) to the right
    // joins it to the entrance at (2, 0), the tunnel leads on to the mine at (0, 1), and the exit
    // lies above that.
    const Picture picture = {"Foo", "M=@", "ooS"};
    const SolveResult solved = LevelSolver::Solve(LevelFromPicture(picture));
    ASSERT_EQ(solved.outcome, SolveResult::Outcome::Solved);
    ASSERT_EQ(solved.swipes, std::vector<Index2>{Index2::right});
    Play(picture);
    // Without this check a level that was complete from the start would pass, and the swipe would
    // prove nothing.
    ASSERT_FALSE(Playfield().LevelCompleteStarted());
    for (const Index2 swipe : solved.swipes) SwipeAndSettle(swipe);
    // The mine mark has moved to (1, 1) with the gap, while the road tile now fills (2, 1). The
    // entrance and exit are printed as plain road.
    EXPECT_EQ(Arrangement(), (std::vector<std::string>{"=oo", "M@=", "oo="}));
    EXPECT_TRUE(Playfield().LevelCompleteStarted());
}
