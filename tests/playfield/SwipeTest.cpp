/*
 * Checks the way from pointer movement to a moved tile: which drags count as swipes, which tiles a
 * swipe may move, and how input, board and animation keep in step during a slide. Pointer input is
 * fed to a headless runtime one frame at a time, because swipe flags are read in the frame that
 * raised them. The board changes as soon as a slide starts, so the gap is already in its new place
 * while the tile is still on its way. A swipe's direction is the way the tile travels, so the tile
 * that moves is on the opposite side of the gap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "content/GameTemplates.h"

#include "playfield/RailsBehaviour.h"
#include "playfield/Swipe.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Swipes : GameFixture {
    // The flags of the frame in which the pointer moved by `delta` from its press.
    std::string FlagsAfter(Vec2 delta, HeadlessRuntime::Pointer pointer) {
        const Vec2 from(200.0f, 300.0f);
        const bool touch = pointer == HeadlessRuntime::Pointer::Touch;
        touch ? rt->input.BeginTouch(0, from) : rt->input.PressMouse(from);
        rt->Step();
        touch ? rt->input.MoveTouch(0, from + delta) : rt->input.MoveMouse(from + delta);
        rt->Step();
        const std::string flags = Flags();
        touch ? rt->input.EndTouch(0, from + delta) : rt->input.ReleaseMouse(from + delta);
        rt->Step(2);
        return flags;
    }
    std::string Flags() const {
        const railslide::Swipe& s = *Playfield().swipeControls;
        // Flags are joined in one string, so two raised together give a text such as "leftup" and
        // fail the comparison.
        std::string f;
        if (s.SwipeLeft()) f += "left";
        if (s.SwipeRight()) f += "right";
        if (s.SwipeTop()) f += "up";
        if (s.SwipeBottom()) f += "down";
        return f;
    }
};

// The gap is in the middle, with a fixed tile to its left, gold to its right, the exit above and
// the entrance below: two neighbours that must stay and two that may move.
const GameFixture::Picture Cross = {
    "oFo",
    "#.G",
    "oSo",
};

}  // namespace

TEST_F(Swipes, ADragMustBeLongerThanFiftyPixelsAndAtFortyFiveDegreesIsVertical) {
    Play(Cross);
    struct Case {
        Vec2 delta;
        const char* flags;
    };
    // The length of the drag counts, not its larger part: (40, 40) is about 56.6 pixels long and
    // passes, though neither part reaches 50. A tie between the parts goes to vertical, while
    // (-60, 59) is just wide enough to be left.
    const Case cases[] = {
        {{50, 0}, ""}, {{51, 0}, "right"}, {{40, 40}, "up"}, {{-60, 59}, "left"}, {{0, -51}, "down"}, {{0, 50}, ""},
    };
    for (const auto pointer : {HeadlessRuntime::Pointer::Mouse, HeadlessRuntime::Pointer::Touch}) {
        for (const Case& c : cases) {
            // The leading colons are needed because railslide::testing is visible here under the
            // same short name.
            SCOPED_TRACE(::testing::Message() << (pointer == HeadlessRuntime::Pointer::Touch ? "touch " : "mouse ")
                                            << c.delta.x << "," << c.delta.y);
            EXPECT_EQ(FlagsAfter(c.delta, pointer), c.flags);
        }
    }
}

TEST_F(Swipes, OnePressGivesOneSwipe) {
    Play(Cross);
    const Vec2 from(200.0f, 300.0f);
    rt->input.PressMouse(from);
    rt->Step();
    rt->input.MoveMouse(from + Vec2(0, 80));
    rt->Step();
    EXPECT_EQ(Flags(), "up");
    std::string later;
    for (int i = 1; i <= 10; ++i) {
        // Moves on by another 30 pixels a frame, 300 in all, so a swipe measured afresh from the
        // last one would show up.
        rt->input.MoveMouse(from + Vec2(0, 80 + 30 * i));
        rt->Step();
        later += Flags();
    }
    EXPECT_EQ(later, "") << "the finger has to be lifted first";
    rt->input.ReleaseMouse(from);
    rt->Step();
    rt->input.PressMouse(from);
    rt->Step();
    rt->input.MoveMouse(from + Vec2(0, -80));
    rt->Step();
    EXPECT_EQ(Flags(), "down");
}

TEST_F(Swipes, MoveExactlyTheTilesNextToTheGapThatMayMove) {
    struct Case {
        const char* name;
        Picture picture;
        Index2 direction;
        Index2 gapAfter;
    };
    // Swiping up on the cross moves the entrance from (1, 0) to the middle and leaves the gap at
    // (1, 0). With the gap in column 0, a swipe right would need a tile from column -1, so nothing
    // moves.
    const Case cases[] = {
        {"a fixed tile stays", Cross, Index2::right, {1, 1}},
        {"a gold tile stays", Cross, Index2::left, {1, 1}},
        {"the road below slides up", Cross, Index2::up, {1, 0}},
        {"the road above slides down", Cross, Index2::down, {1, 2}},
        {"nothing left of column 0", {"oFo", ".oo", "oSo"}, Index2::right, {0, 1}},
        {"nothing below row 0", {"oF", "oo", ".S"}, Index2::up, {0, 0}},
        {"a plain tile slides left", {"oFo", ".oo", "oSo"}, Index2::left, {1, 1}},
        {"a mine stays", {"oFo", "M.o", "oSM"}, Index2::right, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(c.picture);
        audio.Clear();
        const Index2 before = Gap();
        SwipeAndSettle(c.direction);
        EXPECT_EQ(Gap(), c.gapAfter);
        EXPECT_EQ(audio.Count("swipe"), before == c.gapAfter ? 0 : 1);
        // On the cross, the up and down swipes bring entrance and exit together, but the gold is
        // not on the road, so the level goes on.
        EXPECT_TRUE(Playfield().isTouchActive);
        if (before != c.gapAfter) {
            const CellBehaviour& moved = CellAt(before.x, before.y);
            EXPECT_EQ(moved.Position(), Vec3(before.x, 0, before.y)) << "snapped onto the old gap";
        }
    }
}

TEST_F(Swipes, InputLocksWhileATileSlidesAndASwipeThenIsLost) {
    Play({
        "ooFo",
        "oooo",
        "o.oo",
        "oSoo",
    });
    const Vec2 from(270.0f, 480.0f);
    rt->Drag(from, from + Vec2(-100, 0), 1);
    EXPECT_FALSE(Playfield().isTouchActive) << "sliding";
    EXPECT_EQ(Gap(), Index2(2, 1));
    // Were this swipe kept for later, the tile at (2, 2) would come down after the slide and the
    // gap would end up there.
    rt->Drag(from, from + Vec2(0, -100), 1);
    EXPECT_FALSE(Playfield().isTouchActive) << "still sliding";
    Settle();
    rt->Step(30);
    EXPECT_EQ(Gap(), Index2(2, 1)) << "the second swipe was dropped, not queued";
    EXPECT_EQ(audio.Count("swipe"), 1);
}

TEST_F(Swipes, TheMovedTileShowsItsNewRailsWhileItSlidesAndACompletingMoveLocksInput) {
    Play({
        "oFo",
        "o.=",
        "oSo",
    });
    CellBehaviour& mover = CellAt(2, 1);
    EXPECT_EQ(mover.railsBehaviourRef->currentRailsType, Rails::Cross4) << "no road neighbour";
    rt->Drag(Vec2(270, 480), Vec2(170, 480), 1);
    ASSERT_EQ(Gap(), Index2(2, 1));
    EXPECT_EQ(&CellAt(1, 1), &mover);
    EXPECT_EQ(mover.Position().x, 2.0f) << "the slide has only begun";
    // The tile now lies between the exit above and the entrance below, so it shows a straight
    // piece at angle 0 before it gets there.
    EXPECT_EQ(mover.railsBehaviourRef->currentRailsType, Rails::Straight);
    EXPECT_EQ(mover.railsBehaviourRef->transform.EulerAngles(), Vec3(0, 0, 0));

    rt->RunFor(0.3f);
    EXPECT_FALSE(Playfield().isTouchActive);
    EXPECT_TRUE(Playfield().completeAnimation.IsRunning());
    Swipe(Index2::right);
    rt->Step(20);
    EXPECT_EQ(Gap(), Index2(2, 1));
    EXPECT_EQ(audio.Count("swipe"), 1);
}

TEST_F(Swipes, ATileThatASlideLeavesOffItsSlotSnapsOntoItTheFrameAfter) {
    Play({"oFo", "o.o", "oSo"});
    // This tile's slide stops a little short and to the side, as a hand-made clip might.
    CellBehaviour& tile = CellAt(1, 0);
    AnimationClip sloppy;
    sloppy.duration = 0.2f;
    sloppy.sample = [](GameObject& object, float t, const AnimationPose& start) {
        // At t = 1 the tile has moved by (0.03, 0, 0.98) and stands at (1.03, 0, 0.98), not on its
        // slot at (1, 0, 1).
        object.transform.SetLocalPosition(start.localPosition + t * Vec3(0.03f, 0.0f, 0.98f));
    };
    // A slide reports its end through this event; a clip put in its place has to raise it too.
    sloppy.events.push_back({0.2f, [](GameObject& object) { object.GetComponent<CellBehaviour>()->OnMovementComplete(); }});
    tile.GetComponent<Animator>()->AddClip("MoveUp", std::move(sloppy));

    Swipe(Index2::up);
    rt->RunUntil([this] { return Playfield().isTouchActive; }, 120);
    EXPECT_NE(tile.Position(), Vec3(1, 0, 1)) << "the clip's own end, before the snap";
    rt->Step();
    EXPECT_EQ(tile.Position(), Vec3(1, 0, 1));
    EXPECT_EQ(Gap(), Index2(1, 0));
}

TEST_F(Swipes, ATileSwipedStraightBackAsSoonAsItArrivesSlidesBackWithoutAJump) {
    Play({
        "ooFo",
        "oooo",
        "o.oo",
        "oSoo",
    });
    CellBehaviour& tile = CellAt(2, 1);
    const Vec2 from(270.0f, 480.0f);
    rt->Drag(from, from + Vec2(-100, 0), 1);
    ASSERT_EQ(Gap(), Index2(2, 1));

    // The swipe back is under way while the tile slides, and counts in the slide's last frame.
    rt->input.PressMouse(from);
    rt->Step();
    // At 30 pixels the drag is still too short to be a swipe; the move to 100 below turns it into
    // one in the chosen frame.
    rt->input.MoveMouse(from + Vec2(30, 0));
    rt->Step();
    const Animator& slide = *tile.animator;
    // From this point on less than one frame of the slide is left, so the next step ends it. For a
    // slide of ten frames this is just above 0.9. The small margin keeps rounding from picking a
    // frame too early.
    const float lastFrameFrom = 1.0f - (FrameSeconds - 1e-5f) / content::SlideSeconds;
    ASSERT_TRUE(rt->RunUntil([&] { return slide.NormalizedTime() >= lastFrameFrom; }, 60));
    ASSERT_FALSE(Playfield().isTouchActive);
    rt->input.MoveMouse(from + Vec2(100, 0));
    rt->Step();
    ASSERT_TRUE(Playfield().swipeControls->SwipeRight());
    ASSERT_TRUE(Playfield().isTouchActive) << "the swipe came in the frame the slide ended";
    rt->input.ReleaseMouse(from + Vec2(100, 0));

    float lowest = tile.Position().x;
    float highest = lowest;
    float largestStep = 0.0f;
    Vec3 last = tile.Position();
    // The condition also serves as a probe, recording the tile's range and its largest move
    // between two looks.
    rt->RunUntil(
        [&] {
            const Vec3 now = tile.Position();
            lowest = std::min(lowest, now.x);
            highest = std::max(highest, now.x);
            largestStep = std::max(largestStep, glm::distance(now, last));
            last = now;
            return Playfield().isTouchActive && !slide.IsPlaying();
        },
        60);
    rt->Step(2);
    EXPECT_EQ(tile.Position(), Vec3(2, 0, 1)) << "back where it came from";
    EXPECT_EQ(Gap(), Index2(1, 1));
    // The tile goes from x = 1 back to x = 2. Leaving that range would mean that the slide started
    // from the wrong cell.
    EXPECT_GE(lowest, 1.0f - 1e-5f);
    EXPECT_LE(highest, 2.0f + 1e-5f) << "never onto the cell beyond";
    EXPECT_LT(largestStep, 0.5f) << "a slide, not a jump";
}
