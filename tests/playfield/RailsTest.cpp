/*
 * Checks which rail piece a road cell shows and how it is turned, then how a single pooled rail
 * object hides, appears and listens for the end of the level. The first test reads the pieces a
 * loaded level has chosen; the second drives Init and SetActive directly on an object taken from
 * the pool. Both look at the child objects as well as the stored type, since the children are what
 * the player sees.
 */
#include <gtest/gtest.h>

#include "platform/scene/Pools.h"
#include "playfield/LevelEvents.h"
#include "playfield/RailsBehaviour.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct RailPieces : GameFixture {};

// Turns the enum into words, so that a failed comparison prints the piece and not a number.
const char* Name(Rails r) {
    switch (r) {
        case Rails::None: return "None";
        case Rails::Cross3: return "Cross3";
        case Rails::Cross4: return "Cross4";
        case Rails::Straight: return "Straight";
        case Rails::Turn: return "Turn";
    }
    return "?";
}

}  // namespace

TEST_F(RailPieces, FollowTheRoadNeighboursAndTheEntranceAndExit) {
    struct Case {
        const char* name;
        Picture picture;
        Index2 cell;
        Rails piece;
        float angle;
    };
    // Angles grow clockwise. A Turn at 0 joins up and right, at 90 right and down, at 180 down and
    // left, at 270 left and up. A Cross3 at 0 lacks its left arm, at 90 the upper one, at 180 the
    // right and at 270 the lower. The entrance counts as a road below its cell and the exit as a
    // road above, so an entrance with road to its right gives a Turn at 90.
    const Case cases[] = {
        {"no road neighbour", {"Foo", "o=o", "o.o", "ooS"}, {1, 2}, Rails::Cross4, 0},
        {"entrance, road to its right", {"Fo.", "ooo", "S=o"}, {0, 0}, Rails::Turn, 90},
        {"entrance, road above", {"F.o", "=oo", "Soo"}, {0, 0}, Rails::Straight, 0},
        {"exit, road below", {"Foo", "=.o", "ooS"}, {0, 2}, Rails::Straight, 0},
        {"exit, road to its left", {"=F.", "ooo", "ooS"}, {1, 2}, Rails::Turn, 270},
        {"left only", {"Fo.", "==o", "ooS"}, {1, 1}, Rails::Straight, 90},
        {"right and down", {"oF.", "==o", "=oS"}, {0, 1}, Rails::Turn, 90},
        {"left and up", {"oF.", "==o", "=oS"}, {1, 1}, Rails::Turn, 270},
        {"left and down", {"F.o", "o==", "ooS"}, {2, 1}, Rails::Turn, 180},
        {"up and right", {"=Fo", "==.", "ooS"}, {0, 1}, Rails::Turn, 0},
        {"all but up", {"Fo.o", "===o", "o=oS"}, {1, 1}, Rails::Cross3, 90},
        {"all but right", {"o=.F", "==oo", "o=oS"}, {1, 1}, Rails::Cross3, 180},
        {"all but down", {"o=oF", "===o", "oo.S"}, {1, 1}, Rails::Cross3, 270},
        {"all but left", {"=o.F", "==oo", "=ooS"}, {0, 1}, Rails::Cross3, 0},
        {"all four", {"o=.F", "===o", "o=oS"}, {1, 1}, Rails::Cross4, 0},
        {"one column wide", {"F", "=", ".", "S"}, {0, 2}, Rails::Straight, 0},
        {"gold counts as road", {"FG.", "ooo", "ooS"}, {0, 2}, Rails::Turn, 0},
        {"a mine counts as road", {"FMo", "ooo", "oM.", "ooS"}, {0, 3}, Rails::Turn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(c.picture);
        const RailsBehaviour& rails = *CellAt(c.cell.x, c.cell.y).railsBehaviourRef;
        EXPECT_STREQ(Name(rails.currentRailsType), Name(c.piece));
        EXPECT_NEAR(rails.transform.EulerAngles().y, c.angle, 1e-3f);
        int shown = 0;
        for (const GameObject* piece : {rails.cross3Ref, rails.cross4Ref, rails.straightRef, rails.turnRef}) {
            shown += piece->ActiveSelf() ? 1 : 0;
        }
        // Exactly one of the four children may be active; a leftover would draw two pieces on one
        // cell.
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(RailPieces, ARailObjectHidesWithNoneAndAppearsOnceAfterEveryActivation) {
    Play({"oFo", "o.o", "oSo"});
    ObjectPool& pool = *Pools::Get("RailsBehaviour");
    // Taken at a spot outside the 3 by 3 grid, so the object is none of the level's own rails.
    GameObject& object = *pool.Take(Vec3(9, 0, 9));
    RailsBehaviour& rails = *object.GetComponent<RailsBehaviour>();
    rails.Init(Rails::Straight, Vec3(0, 90, 0), nullptr);
    rails.Init(Rails::None, Vec3(0, 180, 0));
    EXPECT_FALSE(rails.straightRef->ActiveSelf());
    EXPECT_NEAR(rails.transform.EulerAngles().y, 90.0f, 1e-3f) << "None leaves the rotation";
    rails.Init(Rails::Turn, Vec3(0, 270, 0));
    EXPECT_TRUE(rails.turnRef->ActiveSelf());
    EXPECT_NEAR(rails.transform.EulerAngles().y, 270.0f, 1e-3f);

    // The level's own rails may listen too, so the test compares with this count and not with a
    // fixed number.
    const std::size_t listeners = LevelEvents::OnDisableEnvironment.Count();
    object.SetActive(false);
    EXPECT_FALSE(rails.turnRef->ActiveSelf());
    // Deactivation has to drop the listener, or an object resting in the pool would still be told
    // to hide.
    EXPECT_EQ(LevelEvents::OnDisableEnvironment.Count(), listeners - 1);
    object.SetActive(true);
    EXPECT_EQ(LevelEvents::OnDisableEnvironment.Count(), listeners);
    EXPECT_EQ(rails.animator->PlayingTrigger(), Animator::StringToHash("Appear"));

    // The rail leaves the event while handling it; being activated again is what signs it up, as
    // the count above shows.
    LevelEvents::OnDisableEnvironment.Raise();
    EXPECT_EQ(rails.animator->PlayingTrigger(), Animator::StringToHash("Hide"));
    EXPECT_FALSE(LevelEvents::OnDisableEnvironment.Contains(&rails)) << "hides once a level";
}
