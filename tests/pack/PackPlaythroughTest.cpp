#include <gtest/gtest.h>

#include <filesystem>

#include "grid/LevelSolver.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;

namespace {

struct PackPlaythrough : GameFixture {
    // The game started on the shipped pack.
    void StartShippedPack() {
        auto loaded = LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
        ASSERT_TRUE(loaded) << loaded.error;
        database = std::move(loaded.database);
        database->Init();
        StartGame();
    }
};

// Every shipped level, played from its starting layout with the solver's answer as real drags
// on the screen, reaches its level-complete sequence on the last swipe and not before.
TEST_F(PackPlaythrough, TheSolversAnswerCompletesEveryShippedLevel) {
    ASSERT_NO_FATAL_FAILURE(StartShippedPack());

    for (const LevelDBItem& item : database->Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        const SolveResult answer = LevelSolver::Solve(*item.level);
        ASSERT_EQ(answer.outcome, SolveResult::Outcome::Solved);

        LevelController::Load(*item.level);
        for (std::size_t i = 0; i < answer.swipes.size(); ++i) {
            ASSERT_FALSE(Playfield().LevelCompleteStarted()) << "complete after " << i << " swipes";
            const Index2 gapBefore = Gap();
            SwipeAndSettle(answer.swipes[i]);
            ASSERT_EQ(Gap(), gapBefore - answer.swipes[i]) << "swipe " << i << " moved nothing";
        }
        EXPECT_TRUE(Playfield().LevelCompleteStarted());
        EXPECT_EQ(Playfield().goldBarsPicked, Playfield().goldBarsAmount);
    }
}

// Asked at every step from the start, the hint plays every shipped level in its fewest swipes.
TEST_F(PackPlaythrough, HintsFollowedToTheEndSolveEveryShippedLevelInTheFewestSwipes) {
    ASSERT_NO_FATAL_FAILURE(StartShippedPack());

    for (const LevelDBItem& item : database->Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        LevelController::Load(*item.level);
        int swipes = 0;
        while (!Playfield().LevelCompleteStarted() && swipes <= 40) {
            Ui().NextMoveButton();
            rt->Step();
            const std::string_view hint = Ui().ShownHint();
            ASSERT_FALSE(hint.empty()) << "no hint after " << swipes << " swipes";
            const Index2 direction = hint == "left" ? Index2::left
                                     : hint == "right" ? Index2::right
                                     : hint == "up" ? Index2::up
                                                    : Index2::down;
            SwipeAndSettle(direction);
            ++swipes;
        }
        EXPECT_TRUE(Playfield().LevelCompleteStarted());
        EXPECT_EQ(swipes, item.fewestSwipes);
        rt->Step();
        EXPECT_TRUE(Ui().ShownHint().empty()) << "no hint once the road is complete";
    }
}

}  // namespace
