/*
 * Plays small drawn levels and checks what the playfield builds around the grid: ground slabs,
 * entrance and exit roads, decoration and mines. In a picture the last text line is row 0, and z
 * grows towards the first line. The tests read slabs and paths from the loaded controller, count
 * objects in the shared pools, and check framing by projecting world points through the main
 * camera. Pools hand their objects out again after a reload, so the last test watches reused ones
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/GameTemplates.h"
#include "flow/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/scene/Pools.h"
#include "playfield/EnvironmentBehaviour.h"
#include "playfield/LevelEvents.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Surroundings : GameFixture {};

// Scale is compared exactly, position only within 1e-5. A slab of height 1 centred at -0.501 has
// its top at -0.001, just under the plane y = 0 that the roads run on.
void ExpectSlab(const Transform* slab, Vec3 scale, Vec3 position) {
    EXPECT_EQ(slab->LocalScale(), scale);
    EXPECT_NEAR(glm::distance(slab->Position(), position), 0.0f, 1e-5f) << slab->GetGameObject().name;
}

// Rounds each z to the nearest row. The set folds sideways steps within a row into one entry, so
// the result tells which rows a road covers but not how it turns.
std::set<int> RowsOf(const std::vector<Vec3>& path) {
    std::set<int> rows;
    for (const Vec3& p : path) rows.insert(static_cast<int>(std::lround(p.z)));
    return rows;
}

// Every step of a road goes one cell straight or sideways, never diagonally or back.
void ExpectJoined(const std::vector<Vec3>& path, float rowStep) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 d = path[i] - path[i - 1];
        const bool ahead = d.x == 0.0f && d.z == rowStep;
        const bool aside = std::fabs(d.x) == 1.0f && d.z == 0.0f;
        EXPECT_TRUE(ahead || aside) << "step " << i << ": " << d.x << "," << d.z;
    }
}

}  // namespace

TEST_F(Surroundings, SlabsOfAThreeByThreeLevel) {
    Play({"oFo", "o.o", "oSo"});
    const LevelController& p = Playfield();
    // On the portrait screen the exit road runs 8 rows, not 6, to leave the screen.
    ExpectSlab(p.topGroundTransform, {3, 1, 8}, {1, -0.501f, 6.5f});
    ExpectSlab(p.bottomGroundTransform, {3, 1, 4}, {1, -0.501f, -2.5f});
    // The side slabs run from the bottom slab's far edge (-4.5) to the top slab's (10.5).
    ExpectSlab(p.rightGroundTransform, {3, 1, 15}, {4, -0.501f, 3});
    // Width 3 around x = -2 covers -3.5 to -0.5, so the slab meets the grid's left edge without
    // overlapping it.
    ExpectSlab(p.leftGroundTransform, {3, 1, 15}, {-2, -0.501f, 3});
}

TEST_F(Surroundings, BothRoadsLeadOutOfSightOnEveryShape) {
    struct Case {
        const char* name;
        Picture picture;
        int screenWidth;
        int screenHeight;
    };
    const Case cases[] = {
        {"square", {"oFo", "o.o", "oSo"}, 540, 960},
        {"tall", {"oFo", "ooo", "ooo", "ooo", "ooo", "ooo", "o.o", "oSo"}, 540, 960},
        {"wide", {"ooooFooo", "oooo.ooo", "ooooSooo"}, 540, 960},
        {"a taller phone", {"ooFoo", "ooooo", "oo.oo", "ooSoo"}, 540, 1170},
        {"landscape", {"oFo", "o.o", "oSo"}, 960, 540},
        {"9:21", {"oFo", "o.o", "oSo"}, 1080, 2520},
        {"9:21, a large level", {"ooooFooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "ooo.oooo", "ooSooooo"}, 1080, 2520},
        {"1:5", {"oFo", "o.o", "oSo"}, 360, 1800},
        {"1:5, a tall level", {"oFo", "ooo", "ooo", "ooo", "ooo", "ooo", "o.o", "oSo"}, 360, 1800},
        {"21:9", {"oFo", "o.o", "oSo"}, 2520, 1080},
        {"21:9, a wide level", {"ooooFooo", "oooo.ooo", "ooooSooo"}, 2520, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddLevel(c.picture);
        // Destroys the old runtime before the new one is built; assignment alone would construct
        // the second while the first still exists. The seed and screen size are set before the
        // scene loads, so level 1 is framed for this shape from the start.
        rt.reset();
        services.Seed(7);
        rt = std::make_unique<HeadlessRuntime>();
        rt->screen.width = c.screenWidth;
        rt->screen.height = c.screenHeight;
        content::RegisterGameScene(rt->scenes);
        rt->scenes.LoadNow(SceneNames::Game);
        rt->Step();
        const Camera& camera = *Camera::Main();
        // Level 1: the camera stands at its framing at once.
        const Vec3 end = Playfield().playerFinalPath.back();
        // The longer side of the grid sets the least length of the exit road: 8 by 3 needs at
        // least 11 points, 3 by 3 at least 6.
        const int m = std::max(Playfield().Size().x, Playfield().Size().y);
        EXPECT_GE(Playfield().playerFinalPath.size(), static_cast<std::size_t>(m + 3));
        // The cart lies within half a unit of its point, whichever way it last turned.
        const Vec3 rear = end - Vec3(0.0f, 0.0f, 0.5f);
        EXPECT_GT(camera.WorldToScreenPoint(rear).y, static_cast<float>(c.screenHeight))
            << "the cart's rear at the end of the road is above the top of the screen";
        // The cart sets off from below the screen, on a road and ground that go on past it.
        const Vec3 start = Playfield().playerStartPath.front();
        // Below the bottom edge, or behind the camera where the view looks back under it.
        const auto below = [&camera](Vec3 p) {
            // Depth is tested first: for a point behind the camera the perspective division flips
            // the signs, so its y alone could look like a place on the screen.
            const Vec3 s = camera.WorldToScreenPoint(p);
            return s.z <= 0.0f || s.y < 0.0f;
        };
        EXPECT_TRUE(below(start + Vec3(0.0f, 0.0f, 0.5f))) << "the cart's front where it sets off";
        const Transform& bottom = *Playfield().bottomGroundTransform;
        const float bottomEdge = bottom.Position().z - 0.5f * bottom.LocalScale().z;
        EXPECT_TRUE(below(Vec3(start.x, 0.0f, bottomEdge))) << "the ground's bottom edge";
        // Where it waits below the grid, it is on the screen whole.
        const Vec3 rest = Playfield().playerStartPath.back();
        for (const Vec3& corner : {rest + Vec3(-0.5f, 0.0f, -0.5f), rest + Vec3(0.5f, 0.0f, 0.5f)}) {
            const Vec3 s = camera.WorldToScreenPoint(corner);
            EXPECT_TRUE(s.z > 0.0f && s.x >= 0.0f && s.x <= static_cast<float>(c.screenWidth) && s.y >= 0.0f &&
                        s.y <= static_cast<float>(c.screenHeight))
                << "the waiting cart's corner at " << s.x << ", " << s.y;
        }
        const Transform& top = *Playfield().topGroundTransform;
        // A slab is centred on its position, so half its depth leads to the far edge, as in 6.5 +
        // 8 / 2 = 10.5 for the top slab of the first test.
        const float topEdge = top.Position().z + 0.5f * top.LocalScale().z;
        EXPECT_GT(camera.WorldToScreenPoint(Vec3(end.x, 0.0f, topEdge)).y, static_cast<float>(c.screenHeight))
            << "the ground's top edge";
    }
}

TEST_F(Surroundings, ApproachRoadsRunFromBelowTheEntranceAndFromAboveTheExit) {
    AddLevel({
        "ooFoo",
        "ooooo",
        "ooooo",
        "ooooo",
        "ooooo",
        "oo.oo",
        "oSooo",
    });
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        StartGame(seed);
        const LevelController& p = Playfield();
        // The grid has 7 rows, 0 to 6, so whatever the seed, the exit road begins at row 7 right
        // above it and the start road ends at row -1 right below it.
        EXPECT_EQ(RowsOf(p.playerFinalPath), (std::set<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        EXPECT_EQ(RowsOf(p.playerStartPath), (std::set<int>{-7, -6, -5, -4, -3, -2, -1}));
        EXPECT_EQ(p.playerStartPath.back(), Vec3(1, 0, -1));
        EXPECT_EQ(p.playerFinalPath.front(), Vec3(2, 0, 7));
        // The cart put its own starting point in front of the start path.
        ExpectJoined({p.playerStartPath.begin() + 1, p.playerStartPath.end()}, 1.0f);
        ExpectJoined(p.playerFinalPath, 1.0f);
        // There is one rail piece per path point, except for the cart's own starting point, hence
        // the minus one.
        EXPECT_EQ(Pools::Get("RailsBehaviour")->ActiveCount(),
                  static_cast<int>(p.playerStartPath.size() - 1 + p.playerFinalPath.size()));
    }
}

// The first load shows that decoration does appear before the chance is changed, so the zero
// counts after the second load come from the chance alone. The exit road must still begin at row 3
// and keep its 3 + 3 points.
TEST_F(Surroundings, NoDecorationWithoutAChanceButTheRoadsAllTheSame) {
    Play({"oFo", "o.o", "oSo"});
    EXPECT_GT(Pools::Get("Environment")->ActiveCount(), 0);
    Playfield().environmentSpawnChance = 0.0f;
    LevelController::Load(*LevelsDatabase::GetLevel(1));
    EXPECT_EQ(Pools::Get("Environment")->ActiveCount(), 0);
    EXPECT_EQ(Pools::Get("StaticCellEnvironment")->ActiveCount(), 0);
    EXPECT_EQ(Playfield().playerFinalPath.front(), Vec3(1, 0, 3));
    EXPECT_GE(Playfield().playerFinalPath.size(), 6u);
}

// Takes two decorations straight from the pool and switches one off before its wait is over. That
// one must still have scale 0 after 0.8 s, while the other has begun to grow. Raising the event
// then sends the visible one into its hide clip.
TEST_F(Surroundings, DecorationAppearsAfterItsWaitUnlessSwitchedOffFirst) {
    Play({"oFo", "o.o", "oSo"});
    ObjectPool& pool = *Pools::Get("Environment");
    GameObject& early = *pool.Take(Vec3(20, 0, 20));
    GameObject& late = *pool.Take(Vec3(21, 0, 20));
    Animator& lateAnimator = *late.GetComponent<Animator>();
    early.SetActive(false);
    rt->RunFor(0.8f);
    EXPECT_EQ(early.transform.LocalScale().x, 0.0f) << "never appeared";
    EXPECT_GT(late.transform.LocalScale().x, 0.0f);
    LevelEvents::OnDisableEnvironment.Raise();
    EXPECT_EQ(lateAnimator.PlayingTrigger(), Animator::StringToHash("Hide"));
    EXPECT_TRUE(LevelEvents::OnDisableEnvironment.Contains(late.GetComponent<EnvironmentBehaviour>()))
        << "decoration stays subscribed";
}

// A pooled object that grew to full size in one level is taken again for the next. It must be at
// scale zero until its appear clip starts, or it would flash up at full size first.
TEST_F(Surroundings, ReusedDecorationAndMinesStayHiddenUntilTheyAppear) {
    const Picture solvedWithMines = {
        "ooFoo",
        "ooMoo",
        "oMoo.",
        "S=ooo",
    };
    const int appear = Animator::StringToHash("Appear");
    for (const bool nextLevel : {false, true}) {
        SCOPED_TRACE(nextLevel ? "next level pressed while the cart drives" : "reload");
        Restart();
        AddLevel(solvedWithMines);
        AddLevel(solvedWithMines);
        StartGame();
        rt->RunFor(1.5f);
        ASSERT_TRUE(Playfield().completeAnimation.IsRunning()) << "the cart is still driving";
        int grown = 0;
        for (const char* name : {"Environment", "StaticCellEnvironment", "MineObject"}) {
            const ObjectPool& pool = *Pools::Get(name);
            for (int i = 0; i < pool.Size(); ++i) grown += pool.At(i)->transform.LocalScale().x == 1.0f ? 1 : 0;
        }
        // Without enough fully grown objects in the pools, the reload would hand out few that had
        // ever been in sight, and the check below would prove little.
        ASSERT_GT(grown, 20);

        if (nextLevel) {
            Ui().NextLevelButton();
        } else {
            GameController::Reload();
        }
        std::set<const GameObject*> appeared;
        std::set<const GameObject*> standing;
        int waiting = 0;
        for (int frame = 0; frame <= 70; ++frame) {
            for (const char* name : {"Environment", "StaticCellEnvironment", "MineObject"}) {
                const ObjectPool& pool = *Pools::Get(name);
                for (int i = 0; i < pool.Size(); ++i) {
                    const GameObject& object = *pool.At(i);
                    if (!object.ActiveInHierarchy() || appeared.count(&object)) continue;
                    if (object.GetComponent<Animator>()->PlayingTrigger() == appear) {
                        appeared.insert(&object);
                        continue;
                    }
                    ++waiting;
                    if (object.transform.LocalScale() != Vec3(0.0f)) standing.insert(&object);
                }
            }
            rt->Step();
        }
        EXPECT_EQ(standing.size(), 0u) << "objects in sight before their appear clip";
        // Guards against an empty pass: some objects must have been seen active before their clip
        // started.
        EXPECT_GT(waiting, 0);
        EXPECT_GT(appeared.size(), 20u);
    }
}
