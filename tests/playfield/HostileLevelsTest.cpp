// Levels that parse but were never authored: damaged copies of shipped files that the loader
// still accepts go to the real playfield, which must refuse them cleanly or play them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "grid/LevelFile.h"
#include "support/GameFixture.h"

using namespace railslide;
using namespace railslide::testing;

namespace {

struct HostileLevels : GameFixture {};

TEST_F(HostileLevels, AcceptedDamagedLevelsAreRefusedOrPlayedWithoutHarm) {
    std::ifstream in(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "level_030.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    ASSERT_FALSE(original.empty());

    AddLevel({"F.", "So"});
    StartGame();
    std::mt19937 rng(3);
    std::vector<Level> kept;  // the playfield keeps the level it plays alive with the test
    kept.reserve(400);
    int played = 0;
    while (kept.size() < 400) {
        std::string damaged = original;
        const std::size_t at = rng() % damaged.size();
        damaged[at] = "0123"[rng() % 4];  // codes and sizes: the edits the parser cannot tell apart
        LevelLoadResult result = LevelFile::Parse(damaged, "level_030.json");
        if (!result.level) continue;
        Level& level = kept.emplace_back(std::move(*result.level));
        LevelController::Load(level);
        if (!Playfield().level) continue;  // refused with a log line
        ++played;
        for (Index2 d : {Index2::left, Index2::up, Index2::right, Index2::down}) SwipeAndSettle(d);
        rt->Step(30);
    }
    EXPECT_GT(played, 50);
}

}  // namespace
