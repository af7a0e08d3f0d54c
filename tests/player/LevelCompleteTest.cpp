/*
 * Plays whole levels through the game fixture and follows the ending: cells change, colours fade,
 * the panel and stars appear, and the cart walks out with its gold, through the mines if the road
 * uses them. A test sets up a picture, swipes if the level still needs it, then steps frame by
 * frame until a condition holds and checks what the world looks like there. Later tests interrupt
 * the ending with a reload or the next-level button and check that nothing of it lingers. Picture
 * rows run from top to bottom, so the last row is y = 0, and cell (x, y) lies at world (x, 0, y).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/scene/Pools.h"
#include "player/GoldItemBehaviour.h"
#include "playfield/ColorsController.h"
#include "playfield/MineBehaviour.h"
#include "playfield/RailsBehaviour.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct LevelComplete : GameFixture {
    // Steps until the level-complete sequence runs; returns the frame it began in.
    int RunUntilComplete() {
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns an int.
        EXPECT_TRUE(rt->RunUntil([this] { return Playfield().completeAnimation.IsRunning(); }, 600));
        return Time::FrameCount();
    }
    // Frames after `from` until `done` first holds.
    int FramesUntil(int from, const std::function<bool()>& done) {
        // Time only moves forward, so calls sharing one `from` must be made in the order of their
        // events; a condition already met would give the present frame, not the one it began in. A
        // timeout is not reported here but shows up as a wrong count.
        rt->RunUntil(done, 900);
        return Time::FrameCount() - from;
    }
    // The movement sound stands in for the walk, so the tests can tell when it starts and ends
    // without looking into the cart.
    bool Walking() const { return audio.Playing("cartMovement") > 0; }
    bool Hidden(const RailsBehaviour& rails) const {
        // Either sign will do: the hide clip is playing, or the rails are already scaled down to
        // nothing.
        return rails.animator->PlayingTrigger() == Animator::StringToHash("Hide") || rails.transform.LocalScale().x == 0.0f;
    }
};

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float length = glm::dot(ab, ab);
    // `length` is the squared length, so t is the share of the way from a to b, clamped to the
    // ends. For p = (1, 0, 1) and a segment from the origin to (4, 0, 0), t = 4 / 16 and the
    // distance is 1. Repeated road points give a zero length, which must not be divided by.
    const float t = length > 0.0f ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Adding a half rounds to the nearest frame before the cast cuts the fraction: 0.4 s is 24 frames.
// It holds for times of zero or more.
constexpr int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// One swipe left finishes the road, past the gold bar.
const GameFixture::Picture OneMoveLeft = {
    "oFo",
    "oGo",
    "o.=",
    "oSo",
};

// Solved from the start: entrance, up, into mine X; out of mine Y, up to the exit.
const GameFixture::Picture Tunnel = {
    "ooFoo",
    "ooMoo",
    "GMoo.",
    "S=ooo",
};

}  // namespace

TEST_F(LevelComplete, StepsComeAtTheirTimes) {
    Play(OneMoveLeft);
    WaitForCart();
    Swipe(Index2::left);
    const int start = RunUntilComplete();
    EXPECT_TRUE(CellAt(2, 1).meshRenderer->IsVisible()) << "the gap's tile is back at once";
    const ColorsController& colors = *ColorsController::instance.Get();
    const int final = Animator::StringToHash("Final");

    EXPECT_EQ(FramesUntil(start, [&] { return CellAt(0, 0).animator->PlayingTrigger() == final; }), Frames(0.1f));
    // The fade's first frame still shows the level colours.
    EXPECT_EQ(FramesUntil(start, [&] { return colors.pathCellMaterial->GetColor() != colors.pathColor; }),
              Frames(0.4f) + 1);
    // The panel becomes active while still fully transparent, and its button can be pressed before
    // the fade has shown it.
    EXPECT_EQ(FramesUntil(start, [&] { return Ui().levelCompletePanel->ActiveSelf(); }), Frames(0.6f));
    EXPECT_EQ(Ui().levelCompleteCanvasGroup->alpha, 0.0f);
    EXPECT_TRUE(Ui().nextLevelButton->interactable);
    EXPECT_FALSE(Ui().reloadButton->ActiveSelf());
    EXPECT_FALSE(Walking());
    // The walk starts between the panel at frame 36 and the first star sound at frame 42.
    EXPECT_EQ(FramesUntil(start, [&] { return audio.Count("star") > 0; }), Frames(0.7f));
    EXPECT_TRUE(Walking());

    const RailsBehaviour& rails = *CellAt(1, 1).railsBehaviourRef;
    const Vec3 end = Playfield().playerFinalPath.back();
    // Called only to move time on to the end of the walk; the count is not needed.
    FramesUntil(start, [&] { return !Walking(); });
    EXPECT_EQ(Cart().transform.Position(), end) << "out along the exit road";
    EXPECT_TRUE(Hidden(rails)) << "the rails hide when the walk ends";
    EXPECT_EQ(CellAt(1, 2).goldItemRef->transform.Parent(), Cart().graphicsHolderTransform) << "the gold rides in the cart";
    EXPECT_EQ(Ui().levelCompleteCanvasGroup->alpha, 1.0f);
    // Gives the stars time to settle at their resting scale of 0.9; the sound count shows that
    // each of the three came once.
    rt->RunFor(1.0f);
    EXPECT_EQ(audio.Count("star"), 3);
    for (const Transform* star : Ui().stars) EXPECT_NEAR(star->LocalScale().x, 0.9f, 1e-5f);
}

TEST_F(LevelComplete, TheCartDivesThroughTheTunnel) {
    Play(Tunnel);
    ASSERT_TRUE(Playfield().completeAnimation.IsRunning()) << "solved before the cart arrived";
    // The mines of the picture: the M in the third row is cell (1, 1), the one in the second row
    // is (2, 2). The cart enters at the first and leaves at the other.
    const Vec3 entry(1, 0, 1);
    const Vec3 exit(2, 0, 2);
    EXPECT_EQ(Playfield().firstMinePosition, entry);

    EXPECT_TRUE(rt->RunUntil([&] { return Cart().transform.Position() == entry; }, 900));
    const int arrived = Time::FrameCount();
    EXPECT_EQ(Playfield().BeforeMinePath().back(), entry);
    EXPECT_EQ(Playfield().AfterMinePath().front(), exit);
    EXPECT_EQ(Playfield().AfterMinePath()[1], Vec3(2, 0, 3)) << "then the exit cell";
    EXPECT_EQ(Cart().animator->PlayingTrigger(), Animator::StringToHash("EnterMine"));
    // The cart's own position stays on the entry for the 24 frames of the dive. The first position
    // after that must already be the exit, so any step in between would fail the next check.
    EXPECT_EQ(FramesUntil(arrived, [&] { return Cart().transform.Position() != entry; }), Frames(0.4f));
    EXPECT_EQ(Cart().transform.Position(), exit) << "straight to the other mine, no drive across";
    EXPECT_EQ(Cart().animator->PlayingTrigger(), Animator::StringToHash("ExitMine"));
    const int surfaced = Time::FrameCount();
    // The cart waits 18 frames while it surfaces; the extra one is the first frame in which it has
    // moved.
    EXPECT_EQ(FramesUntil(surfaced, [&] { return Cart().transform.Position() != exit; }), Frames(0.3f) + 1);
    EXPECT_TRUE(Walking()) << "the cart sound keeps going through the tunnel";

    FramesUntil(arrived, [&] { return !Walking(); });
    EXPECT_EQ(Cart().transform.Position(), Playfield().playerFinalPath.back());
    EXPECT_EQ(CellAt(0, 1).goldItemRef->transform.Parent(), Cart().graphicsHolderTransform);
    const int hide = Animator::StringToHash("Hide");
    EXPECT_EQ(MineBehaviour::mineOneRef->animator->PlayingTrigger(), hide);
    EXPECT_EQ(CellAt(1, 1).meshRenderer->material, ColorsController::instance->invisibleCellMaterial)
        << "the mine's cell plays under it";
}

TEST_F(LevelComplete, GoldIsPickedUpAtTheClosestApproachAndDivesWithTheCart) {
    // Over the open road: the bar lands in the cart, not on its nose.
    Play(OneMoveLeft);
    WaitForCart();
    Swipe(Index2::left);
    RunUntilComplete();
    const Transform& bar = CellAt(1, 2).goldItemRef->transform;
    const Transform& hold = *Cart().graphicsHolderTransform;
    // Larger than any distance on the board, so the first measurement replaces it.
    float closest = 1000.0f;
    ASSERT_TRUE(rt->RunUntil(
        [&] {
            // Measured only until the bar changes parent; afterwards it moves with the cart and
            // the distance would say nothing about the approach.
            if (bar.Parent() != &hold) closest = std::min(closest, glm::distance(bar.Position(), Cart().transform.Position()));
            return bar.Parent() == &hold;
        },
        900));
    // The way the cart covers in one frame. Positions are seen only once a frame, so even a cart
    // passing exactly over the bar may be seen up to half a step away.
    const float step = Cart().movementSpeed * FrameSeconds;
    EXPECT_LT(closest, step) << "the cart drives right over the bar";
    const Vec3 seat = bar.LocalPosition();
    // Half a step for the sampling plus one for the extra frame gives the limit of 1.5. Height is
    // left out because the bar has yet to sink to its seat.
    EXPECT_LT(glm::length(Vec3(seat.x, 0.0f, seat.z)), 1.5f * step) << "picked up one frame past the closest point";
    // Time for the height to settle. Only y may change: x and z must stay where the pick-up left
    // them, and 20 more frames show that the bar has come to rest.
    rt->Step(20);
    const float seatHeight = CellAt(1, 2).goldItemRef->seatHeight;
    EXPECT_EQ(bar.LocalPosition(), Vec3(seat.x, seatHeight, seat.z)) << "and rides there, on the floor of the load bed";
    rt->Step(20);
    EXPECT_EQ(bar.LocalPosition(), Vec3(seat.x, seatHeight, seat.z));

    // Through the tunnel: the bar goes down and comes up with the cart's model.
    Restart();
    Play(Tunnel);
    const Transform& tunnelBar = CellAt(0, 1).goldItemRef->transform;
    const Vec3 entry(1, 0, 1);
    const Vec3 exit(2, 0, 2);
    ASSERT_TRUE(rt->RunUntil([&] { return Cart().transform.Position() == entry; }, 900));
    // The gold lies at (0, 1), one cell before the entry mine, so it must be on board when the
    // dive starts.
    ASSERT_EQ(tunnelBar.Parent(), Cart().graphicsHolderTransform);
    // Three quarters into the 0.4 s dive. The cart's own position stays level, so the sinking and
    // shrinking can reach the bar only through the graphics holder it hangs from.
    rt->RunFor(0.3f);
    EXPECT_LT(tunnelBar.Position().y, -0.4f) << "under ground at the entry mine";
    EXPECT_LT(tunnelBar.LossyScale().x, 0.6f);
    ASSERT_TRUE(rt->RunUntil([&] { return Cart().transform.Position() == exit; }, 120));
    EXPECT_LT(tunnelBar.Position().y, -0.4f) << "still under ground as the cart reaches the exit mine";
    ASSERT_TRUE(rt->RunUntil([&] { return Cart().transform.Position() != exit; }, 120));
    EXPECT_NEAR(tunnelBar.Position().y, CellAt(0, 1).goldItemRef->seatHeight, 0.01f) << "up again with the cart";
    EXPECT_NEAR(glm::distance(Vec3(tunnelBar.Position().x, 0.0f, tunnelBar.Position().z), Cart().transform.Position()),
                0.0f, 0.1f);
    rt->RunUntil([&] { return !Walking(); }, 900);
    EXPECT_EQ(tunnelBar.Parent(), Cart().graphicsHolderTransform);
}

TEST_F(LevelComplete, ARoadPastTheMinesIsDrivenWithoutTheTunnel) {
    Play({
        "oFoM",
        "o=o.",
        "oSoM",
    });
    ASSERT_TRUE(Playfield().completeAnimation.IsRunning());
    EXPECT_FALSE(Playfield().minesPassed);
    std::vector<Vec3> visited;
    // The condition also serves as a recorder: it notes the cart's position each time it is asked
    // and ends the run once the sequence stops.
    rt->RunUntil(
        [&] {
            visited.push_back(Cart().transform.Position());
            return Playfield().completeAnimation.IsRunning() == false;
        },
        900);
    EXPECT_EQ(Cart().transform.Position(), Playfield().playerFinalPath.back());
    // An exact search works because the cart lands precisely on the road's points; the cell (1, 1)
    // is the middle of this straight road.
    EXPECT_NE(std::find(visited.begin(), visited.end(), Vec3(1, 0, 1)), visited.end());
    EXPECT_NE(Cart().animator->PlayingTrigger(), Animator::StringToHash("EnterMine"));
    // The road runs along x = 1 and the mines stand at x = 3, so a detour to either would cross
    // this limit.
    for (const Vec3& p : visited) EXPECT_LT(p.x, 2.5f) << "never near the mines";
}

TEST_F(LevelComplete, AReloadDuringTheEndingLeavesTheLevelInItsOwnColours) {
    // The colours begin to fade at 0.4 s: the first reload comes before that, the other three
    // shortly after it has begun.
    for (const float after : {0.1f, 0.42f, 0.45f, 0.5f}) {
        SCOPED_TRACE(after);
        Restart();
        Play(OneMoveLeft);
        WaitForCart();
        Swipe(Index2::left);
        RunUntilComplete();
        rt->RunFor(after);
        GameController::Reload();
        EXPECT_FALSE(Playfield().completeAnimation.IsRunning());
        // A fade that had survived the reload would go on changing the shared materials during
        // this second and spoil the colours checked next.
        rt->RunFor(1.0f);
        const ColorsController& colors = *ColorsController::instance.Get();
        EXPECT_EQ(colors.pathCellMaterial->GetColor(), colors.pathColor);
        EXPECT_EQ(colors.staticCellMaterial->GetColor(), colors.bottomColor);
        EXPECT_EQ(colors.invisibleCellMaterial->GetColor().a, 0.0f);
        EXPECT_FALSE(CellAt(Gap().x, Gap().y).meshRenderer->IsVisible()) << "the gap is hidden again";
    }
}

// Each case breaks off the ending at a different point and then demands a normal start of level 2.
// A time of 0 marks the tunnel case, which waits for the cart to reach the mine instead of for a
// time.
TEST_F(LevelComplete, NextLevelStopsTheEndingCleanly) {
    struct Case {
        const char* name;
        Picture first;
        float after;
    };
    const Case cases[] = {
        {"with the panel, before the walk", OneMoveLeft, 0.6f},
        {"in the middle of the walk", OneMoveLeft, 1.2f},
        {"inside the tunnel", Tunnel, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddLevel(c.first);
        AddLevel({
            "ooFo",
            "oooo",
            "o.oo",
            "oSoo",
        });
        StartGame();
        WaitForCart();
        // The Tunnel level is solved from the start and may already be ending; the other one needs
        // its swipe.
        if (!Playfield().completeAnimation.IsRunning()) Swipe(Index2::left);
        RunUntilComplete();
        if (c.after > 0.0f) {
            rt->RunFor(c.after);
        } else {
            rt->RunUntil([this] { return Cart().transform.Position() == Vec3(1, 0, 1); }, 900);
            // Five frames into the 24 of the dive, so the model is on its way down when the button
            // is pressed.
            rt->Step(5);
        }
        // Emptied here so that the message found below must come from the button press and not
        // from the start of the game.
        log.Clear();
        Ui().NextLevelButton();
        EXPECT_FALSE(Ui().nextLevelButton->interactable) << "a second press cannot advance again";
        EXPECT_EQ(Ui().levelText1->text, "LEVEL 2");
        EXPECT_TRUE(log.Contains("Game Over!!!"));
        EXPECT_EQ(settings.GetInt(SettingsKeys::CurrentLevel), 2);
        EXPECT_EQ(Playfield().level, LevelsDatabase::GetLevel(2));
        EXPECT_FALSE(Playfield().completeAnimation.IsRunning());
        // Exactly one: a second would mean that the old walk still holds its sound.
        EXPECT_EQ(audio.Playing("cartMovement"), 1) << "only the new entrance drive sounds";
        EXPECT_TRUE(Ui().menuPanel->ActiveSelf());

        // A copy, so the road stays the same for the checks while the game plays on.
        const std::vector<Vec3> road = Playfield().playerStartPath;
        EXPECT_EQ(Cart().transform.Position(), road.front());
        EXPECT_EQ(Cart().graphicsHolderTransform->LocalScale(), Vec3(1.0f)) << "up from the mine";
        // Undisturbed: the cart keeps to the road's segments in order and ends at its last point.
        std::size_t next = 1;
        while (next < road.size() && road[next] == road.front()) ++next;
        // Keeps the worst distance of the whole drive, so one frame off the road is enough to
        // fail.
        float offRoad = 0.0f;
        rt->RunUntil(
            [&] {
                const Vec3 at = Cart().transform.Position();
                // Measured before `next` moves on, so a cart at a corner is compared with the
                // segment it has just finished. The index stays valid because the run ends as soon
                // as the last point is reached.
                offRoad = std::max(offRoad, DistanceToSegment(at, road[next - 1], road[next]));
                while (next < road.size() && glm::distance(at, road[next]) < 1e-4f) ++next;
                return next == road.size();
            },
            900);
        EXPECT_LT(offRoad, 1e-4f);
        // Fails if the run timed out, for then some road point was not reached in order.
        EXPECT_EQ(next, road.size());
        EXPECT_EQ(Cart().transform.Position(), road.back());
        // A tween or routine left from the old ending would pull the cart away during these
        // frames.
        rt->Step(30);
        EXPECT_EQ(Cart().transform.Position(), road.back()) << "and stays there";
        EXPECT_EQ(audio.Playing("cartMovement"), 0);
        EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf()) << "faded out and hidden";
    }
}
