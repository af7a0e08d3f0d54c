/*
 * Loads levels through the real controller and checks what stands on the playfield afterwards:
 * cells, rails and gold from the pools, tutorial panels, the camera and the gap's tile. It also
 * covers the levels a load has to turn down and the repeated loads that must leave nothing behind.
 * Pictures are written top row first while grid y counts from the bottom, so the last line of a
 * picture is y = 0. Most checks compare the state after a load with a snapshot taken before it, so
 * the order of snapshot, load and frame step matters.
 */
#include <gtest/gtest.h>

#include "grid/LevelGenerator.h"
#include "platform/scene/Pools.h"
#include "playfield/CameraController.h"
#include "playfield/ColorsController.h"
#include "playfield/PoolNames.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Loading : GameFixture {};

// Road up the middle column broken by a plain tile; a gap beside it.
const GameFixture::Picture Broken = {
    "oFo",
    "o=o",
    "ooo",
    ".=o",
    "oSo",
};

// Counts the objects of a pool that are in use, unlike Size, which the last test reads to see
// whether the pool grew.
int ActiveIn(const char* pool) { return Pools::Get(pool)->ActiveCount(); }

}  // namespace

TEST_F(Loading, PlacesOneCellPerPositionAndFramesTheGridCentre) {
    Play({
        "o=oo",
        "o=oo",
        "o.oo",
        "o=oo",
        "o=oo",
    });
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 5; ++y) EXPECT_EQ(CellAt(x, y).Position(), Vec3(x, 0, y)) << x << "," << y;
    }
    EXPECT_EQ(Playfield().playgroud.size(), 4u);
    // The gap is in the third of five rows, and 5 - 1 - 2 = 2 gives its y.
    EXPECT_EQ(Gap(), Index2(1, 2));
    // The centre is the middle of the first and last cell positions: (4 - 1) / 2 = 1.5 across and
    // (5 - 1) / 2 = 2 along.
    const Vec3 target = CameraController::instance->TargetFor(Vec3(1.5f, 0, 2), Index2(4, 5));
    EXPECT_FLOAT_EQ(CameraController::instance->transform.Position().x, target.x) << "level 1 jumps there";
    EXPECT_EQ(target.x, 1.5f);
    EXPECT_TRUE(Playfield().isTouchActive);
}

TEST_F(Loading, SameLevelTwiceGivesTheSameGridAndNoLeftovers) {
    Play({
        "oFo",
        "oGo",
        "=.=",
        "oSo",
    });
    const auto first = Arrangement();
    const int gold = Playfield().goldBarsAmount;
    const int cells = ActiveIn("Cell");
    const int bars = ActiveIn("GoldItem");
    // Loads over the running level without a restart, so cells and bars of the first load have to
    // go back to their pools. Otherwise the active counts would rise above 12 cells and 1 bar.
    LevelController::Load(*LevelsDatabase::GetLevel(1));
    rt->Step();
    EXPECT_EQ(Arrangement(), first);
    EXPECT_EQ(Playfield().goldBarsAmount, gold);
    EXPECT_EQ(gold, 1);
    EXPECT_EQ(ActiveIn("Cell"), cells);
    EXPECT_EQ(cells, 12);
    EXPECT_EQ(ActiveIn("GoldItem"), bars);
    EXPECT_EQ(bars, 1);
    // The roads are laid afresh with new jogs: one rail per road point, and the start path
    // also holds the point the cart set out from.
    EXPECT_EQ(ActiveIn("RailsBehaviour"), static_cast<int>(Playfield().playerStartPath.size() - 1 +
                                                          Playfield().playerFinalPath.size()));
}

TEST_F(Loading, TutorialPanelsFollowGoldAndMines) {
    struct Case {
        const char* name;
        Picture picture;
        bool gold;
        bool mines;
    };
    // The third case fixes the priority: with both gold and mines in the level, only the gold
    // panel opens.
    const Case cases[] = {
        {"gold only", {"oFo", "oGo", "o.o", "oSo"}, true, false},
        {"mines only", {"MFo", "o.o", "MSo"}, false, true},
        {"both", {"MFG", "o.o", "MSo"}, true, false},
        {"neither", {"oFo", "o.o", "oSo"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(c.picture);
        EXPECT_EQ(Ui().goldTutorialPanel->ActiveSelf(), c.gold);
        EXPECT_EQ(Ui().minesTutorialPanel->ActiveSelf(), c.mines);
    }
}

TEST_F(Loading, CameraGlidesFromLevelTwoOn) {
    AddLevel(Broken);
    AddLevel({
        "ooFoooo",
        "ooooooo",
        "ooooooo",
        "ooooooo",
        "ooooooo",
        "ooooooo",
        "oo.Sooo",
    });
    // The level number has to be stored before StartGame, so that the game opens on the second
    // level, the 7 by 7 one whose centre is (3, 0, 3).
    settings.SetInt(SettingsKeys::CurrentLevel, 2);
    StartGame();
    CameraController& camera = *CameraController::instance.Get();
    EXPECT_TRUE(camera.Glide().IsActive());
    const Vec3 target = camera.TargetFor(Vec3(3, 0, 3), Index2(7, 7));
    // At a tenth of a second per unit, five seconds cover a glide of up to 50 units.
    rt->RunFor(5.0f);
    EXPECT_NEAR(glm::distance(camera.transform.Position(), target), 0.0f, 1e-4f);
}

TEST_F(Loading, TheGapFadesOutAndThenItsTileIsSwitchedOff) {
    Play(Broken);
    // The gap is in the fourth of five rows, so its y is 5 - 1 - 3 = 1.
    CellBehaviour& gap = CellAt(0, 1);
    EXPECT_EQ(gap.meshRenderer->material, ColorsController::instance->invisibleCellMaterial);
    EXPECT_TRUE(gap.meshRenderer->IsVisible());
    rt->RunFor(0.1f);
    EXPECT_TRUE(gap.meshRenderer->IsVisible());
    rt->RunFor(0.2f);
    EXPECT_FALSE(gap.meshRenderer->IsVisible());
    EXPECT_EQ(ColorsController::instance->invisibleCellMaterial->Alpha(), 0.0f);
}

TEST_F(Loading, ALevelCompleteAtItsStartEndsAtOnce) {
    // The road is already whole: from the entrance at (1, 0) up through (1, 1) to (1, 2), then
    // right to the exit at (2, 2). No swipe is needed, so touch is off and the closing animation
    // runs as soon as Play returns.
    Play({
        "o=F",
        "o=o",
        ".So",
    });
    EXPECT_FALSE(Playfield().isTouchActive);
    EXPECT_TRUE(Playfield().completeAnimation.IsRunning());
}

TEST_F(Loading, RefusesLevelsThatCannotBePlayed) {
    Play(Broken);
    // A playable level stands first, so that each refused load can be shown to leave its
    // arrangement untouched.
    const auto before = Arrangement();
    struct Case {
        const char* name;
        Level level;
        const char* line;
    };
    Level empty;
    Level oneMine = LevelFromPicture({"oFo", "o.o", "MSo"});
    Level plainGold = LevelFromPicture({"oFo", "ogo", "o.o", "oSo"});
    Level noGap = LevelFromPicture({"oFo", "ooo", "oSo"});
    Level ragged = LevelFromPicture({"oFo", "o.o", "oSo"});
    // Columns are indexed by x, so column 1 now holds 2 cells while the size still asks for 3.
    ragged.itemsShuffled[1].ints.pop_back();
    const Case cases[] = {
        {"empty", empty, "Level cannot be played: its size (0, 0) is outside 1 to 16"},
        {"one mine", oneMine, "Level cannot be played: it needs no mines or two, found 1"},
        {"gold on a plain tile", plainGold, "Level cannot be played: gold without road at (1, 2)"},
        {"no gap", noGap, "Level cannot be played: it needs exactly one gap, found 0"},
        {"ragged", ragged, "Level cannot be played: itemsShuffled column 1 must hold 3 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the clear, a line logged by an earlier case could satisfy the check.
        log.Clear();
        LevelController::Load(c.level);
        EXPECT_TRUE(log.Contains(c.line)) << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_EQ(Arrangement(), before);
    }
}

TEST_F(Loading, ALevelLoadedAgainNeverGrowsAPool) {
    // The largest grid, with gold and mines: the decorations are drawn at random on each load,
    // yet the first load already made room for any draw.
    GeneratorSettings settings;
    settings.size = Index2(16, 16);
    settings.gold = 4;
    settings.mines = true;
    // The fixed seed gives the same level on every run; what varies between loads is the
    // decoration.
    settings.seed = 16;
    const GenerateResult generated = LevelGenerator::Generate(settings);
    ASSERT_TRUE(generated);
    AddLevel(generated.generated->level);
    StartGame(7);
    ASSERT_EQ(ActiveIn(PoolNames::Cell), 16 * 16);
    const char* pools[] = {PoolNames::Cell, PoolNames::Environment, PoolNames::StaticCellEnvironment,
                           PoolNames::RailsBehaviour, PoolNames::GoldItem, PoolNames::MineObject};
    // Sizes are recorded after the first load and never updated, so growth in any of the 100 later
    // loads shows up, however late it comes.
    std::vector<int> sizes;
    for (const char* pool : pools) sizes.push_back(Pools::Get(pool)->Size());
    for (int load = 0; load < 100; ++load) {
        LevelController::Load(*LevelsDatabase::GetLevel(1));
        rt->Step();
        for (std::size_t i = 0; i < sizes.size(); ++i) ASSERT_EQ(Pools::Get(pools[i])->Size(), sizes[i]) << pools[i];
    }
}
