#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"

using railslide::CellType;
using railslide::ExtraProperty;
using railslide::Index2;
using railslide::Level;
using railslide::LevelsDatabase;

namespace {

namespace fs = std::filesystem;

const fs::path Folder = fs::path(RAILSLIDE_ASSETS_DIR) / "levels";

int At(const std::vector<Level::IntArray>& layout, Index2 cell) { return layout[cell.x].ints[cell.y]; }

TEST(ShippedLevels, EveryLevelLoadsIsCorrectAndStartsShuffled) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const LevelsDatabase& database = *loaded.database;
    EXPECT_GE(database.LevelsAmount(), 12);

    for (const auto& item : database.Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        ASSERT_NE(item.level, nullptr);
        const Level& stored = *item.level;
        Level checked = stored;
        checked.CheckLevel();
        EXPECT_TRUE(checked.isLevelCorrect) << checked.errorString;
        // The stored verdict is the one a check gives today.
        EXPECT_TRUE(stored.isLevelCorrect);
        EXPECT_EQ(stored.errorString, "");
        EXPECT_EQ(stored.start, checked.start);
        EXPECT_EQ(stored.finish, checked.finish);
        EXPECT_FALSE(stored.needUpdateShuffle);
        EXPECT_NE(stored.itemsShuffled, stored.items) << "the level would start solved";
        const railslide::RoadGrid solved = railslide::RoadGrid::FromLevel(stored, true);
        railslide::RoadSearch search;
        EXPECT_TRUE(search.IsComplete(solved, solved.GoldCount())) << "the solved layout has no road";
        const railslide::RoadGrid start = railslide::RoadGrid::FromLevel(stored);
        EXPECT_FALSE(search.IsComplete(start, start.GoldCount())) << "the level would complete at once";

        std::map<int, int> solvedCodes, startCodes;
        int mines = 0;
        for (int x = 0; x < stored.size.x; ++x) {
            for (int y = 0; y < stored.size.y; ++y) {
                const Index2 cell(x, y);
                ++solvedCodes[At(stored.items, cell)];
                ++startCodes[At(stored.itemsShuffled, cell)];
                const int extra = At(stored.extraProps, cell);
                const bool fixed = extra != static_cast<int>(ExtraProperty::Normal) ||
                                   At(stored.items, cell) == static_cast<int>(CellType::Static);
                if (fixed) {
                    EXPECT_EQ(At(stored.itemsShuffled, cell), At(stored.items, cell)) << cell.ToString();
                }
                // Gold or a mine off the road would trap the road search.
                if (extra != static_cast<int>(ExtraProperty::Normal)) {
                    EXPECT_EQ(At(stored.items, cell), static_cast<int>(CellType::Rails)) << cell.ToString();
                }
                mines += extra == static_cast<int>(ExtraProperty::Mine);
            }
        }
        EXPECT_EQ(startCodes, solvedCodes);
        EXPECT_TRUE(mines == 0 || mines == 2);
    }
}

TEST(ShippedLevels, TheDatabaseListsEveryLevelFileOnce) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("level_") && name.ends_with(".json")) files.insert(name);
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(loaded.database->LevelsAmount()));
    int number = 0;
    for (const std::string& name : files) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "level_%03d.json", ++number);
        EXPECT_EQ(name, expected);
    }
}

}  // namespace
