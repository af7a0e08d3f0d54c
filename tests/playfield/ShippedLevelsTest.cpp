/*
 * Loads every level of the shipped database into the playfield twice: first from its shuffled
 * layout, which must load without a log line and start unfinished, then from a copy that starts
 * from the solution, which must count as complete at once with all its gold bars picked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/Pools.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct ShippedLevels : GameFixture {};

}  // namespace

TEST_F(ShippedLevels, EveryLevelPlaysFromItsShuffledLayoutAndItsSolutionIsARoad) {
    auto loaded = LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    database = std::move(loaded.database);
    database->Init();
    StartGame();

    // The playfield keeps the level it plays, so each solved copy stays alive with the test.
    std::vector<Level> solutions;
    // One copy is added per level, so with the full count reserved emplace_back never reallocates
    // and the levels the playfield refers to stay where they are.
    solutions.reserve(database->Levels().size());
    for (const LevelDBItem& item : database->Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        const Level& level = *item.level;
        log.Clear();
        LevelController::Load(level);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(Playfield().isTouchActive) << "complete at its start";
        EXPECT_EQ(Pools::Get("Cell")->ActiveCount(), level.size.x * level.size.y);

        Level& solved = solutions.emplace_back(level);
        // Load starts from itemsShuffled, so with the solution copied there the level begins
        // solved.
        solved.itemsShuffled = solved.items;
        LevelController::Load(solved);
        EXPECT_FALSE(Playfield().isTouchActive) << "the solved layout is no road";
        EXPECT_EQ(Playfield().goldBarsPicked, Playfield().goldBarsAmount);
        rt->Step();
    }
}
