/*
 * Checks the level pack in the assets folder as it ships. Every test loads the database afresh and
 * compares it with something independent: a new validity check, the files on disk, the solver's
 * answer, the other levels, or a rebuild by the levels tool. Together they require each level to
 * be valid, unsolved at the start, solvable in the stored number of swipes, unlike the others and
 * reproducible from its pack line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LevelsTool.h"
#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelFile.h"
#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "support/TempFolder.h"

using railslide::CellType;
using railslide::ExtraProperty;
using railslide::Index2;
using railslide::Level;
using railslide::LevelFile;
using railslide::LevelSolver;
using railslide::LevelsDatabase;
using railslide::SolveResult;

namespace {

namespace fs = std::filesystem;

const fs::path Folder = fs::path(RAILSLIDE_ASSETS_DIR) / "levels";

// Layouts are stored by column: x picks the array and y the entry within it. Nothing is
// range-checked, so callers must keep the cell inside the level's size.
int At(const std::vector<Level::IntArray>& layout, Index2 cell) { return layout[cell.x].ints[cell.y]; }

TEST(ShippedLevels, EveryLevelLoadsIsCorrectAndStartsShuffled) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const LevelsDatabase& database = *loaded.database;
    EXPECT_GE(database.LevelsAmount(), 60);

    for (const auto& item : database.Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        ASSERT_NE(item.level, nullptr);
        const Level& stored = *item.level;
        // CheckLevel writes its verdict, start and finish into the level it runs on. Working on a
        // copy leaves the stored values untouched for the comparisons below.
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
        // Passing true builds the grid from the solved layout; without it, as for the start grid
        // below, the shuffled one is used.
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
                // Cells with gold or a mine, and static tiles, cannot be slid, so the shuffled
                // layout must hold the same code there as the solved one.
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
        // Sliding only moves tiles about, so both layouts must hold the same number of each code.
        // A level that lost one rail tile and gained a movable one would fail here.
        EXPECT_EQ(startCodes, solvedCodes);
        // A tunnel joins two mines, so a level has either none or exactly a pair.
        EXPECT_TRUE(mines == 0 || mines == 2);
    }
}

TEST(ShippedLevels, TheDatabaseListsEveryLevelFileOnce) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        const std::string name = entry.path().filename().string();
        // The folder also holds the database and the pack file, which this filter leaves out.
        if (name.starts_with("level_") && name.ends_with(".json")) files.insert(name);
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(loaded.database->LevelsAmount()));
    int number = 0;
    // The set is sorted by name, and three-digit padding makes that the numeric order. If
    // level_002.json were missing, the second name would be level_003.json and would not match the
    // expected one.
    for (const std::string& name : files) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "level_%03d.json", ++number);
        EXPECT_EQ(name, expected);
    }
}

TEST(ShippedLevels, EveryLevelIsSolvableAndTheFewestSwipesNeverFall) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // Starting from zero lets the first level pass. Later levels may need as many swipes as the
    // one before, but not fewer.
    std::size_t previous = 0;
    for (const auto& item : loaded.database->Levels()) {
        SCOPED_TRACE("level " + std::to_string(item.Number()));
        ASSERT_NE(item.level, nullptr);
        const SolveResult solved = LevelSolver::Solve(*item.level);
        ASSERT_EQ(solved.outcome, SolveResult::Outcome::Solved);
        EXPECT_GE(solved.swipes.size(), 1u);
        EXPECT_GE(solved.swipes.size(), previous) << "the level is easier than the one before it";
        EXPECT_EQ(item.fewestSwipes, static_cast<int>(solved.swipes.size())) << "the pack stores the fewest swipes";
        previous = solved.swipes.size();

        railslide::RoadGrid played = railslide::RoadGrid::FromLevel(*item.level);
        // Replays the answer through the game's own rules from the start layout, so the solver is
        // not trusted on its word alone. A refused slide ends the test, as the remaining swipes
        // would then act on the wrong grid.
        for (const Index2 swipe : solved.swipes) ASSERT_TRUE(railslide::Rulebook::Slide(played, swipe));
        railslide::RoadSearch search;
        EXPECT_TRUE(search.IsComplete(played, played.GoldCount()));
    }
}

TEST(ShippedLevels, NoTwoLevelsAreTheSame) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    std::map<std::string, int> seen;
    for (const auto& item : loaded.database->Levels()) {
        Level level = *item.level;
        // With the solved layout removed, two levels that start alike count as the same even if
        // their stored solutions differ.
        level.items.clear();
        // For a repeated key emplace keeps the earlier entry and returns it, which lets the
        // message name the first level with this start.
        const auto [at, fresh] = seen.emplace(LevelFile::ToJson(level), item.Number());
        EXPECT_TRUE(fresh) << "level " << item.Number() << " starts like level " << at->second;
    }
}

// The pack file is the source of the shipped levels: rebuilding each one from its line gives
// the very level that ships.
TEST(ShippedLevels, ThePackFileRebuildsEveryLevel) {
    const auto loaded = LevelsDatabase::Load(Folder / "database.json");
    ASSERT_TRUE(loaded) << loaded.error;
    std::ifstream pack(Folder / "pack.txt");
    ASSERT_TRUE(pack) << "no pack.txt beside the database";
    railslide::testing::TempFolder folder;

    int number = 0;
    for (std::string line; std::getline(pack, line);) {
        // Blank lines and # lines take no level number.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int lineNumber = 0;
        std::string source;
        // A line holds the level number, then the tool's command, then its arguments. The number
        // is only checked here; the tool receives the rest.
        words >> lineNumber >> source;
        std::vector<std::string> args = {source};
        for (std::string word; words >> word;) args.push_back(word);
        // Numbers must run 1, 2, 3 without gaps. This and the limit below stop the test before the
        // level lookup could go out of range.
        ASSERT_EQ(lineNumber, ++number) << line;
        ASSERT_LE(number, loaded.database->LevelsAmount()) << "the pack file has more levels than the database";
        SCOPED_TRACE(line);

        const fs::path rebuilt = folder.path / ("level_" + std::to_string(number) + ".json");
        // The shuffle command works on the file it is given, so the source is copied to the
        // temporary folder and the argument pointed at the copy. The generate command takes its
        // output path as the last argument.
        if (source == "shuffle") {
            ASSERT_GE(args.size(), 2u);
            fs::copy_file(Folder / args[1], rebuilt);
            args[1] = rebuilt.string();
        } else {
            ASSERT_EQ(source, "generate");
            args.push_back(rebuilt.string());
        }
        std::ostringstream out, err;
        ASSERT_EQ(railslide::tools::RunLevelsTool(args, out, err), 0) << err.str();
        const auto level = LevelFile::Load(rebuilt);
        ASSERT_TRUE(level) << level.error;
        EXPECT_EQ(*level.level, *loaded.database->Levels()[number - 1].level);
    }
    // Catches a pack file that ends early; one that is too long has already failed inside the
    // loop.
    EXPECT_EQ(number, loaded.database->LevelsAmount());
}

}  // namespace
