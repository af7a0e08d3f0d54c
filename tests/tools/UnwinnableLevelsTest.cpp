/*
 * Tests that the tool turns away levels no player could win and keeps a pack's stored swipe counts
 * true. Hand-made faulty levels pin the words of check, new and pack add. The random test sets the
 * verdict of check against AnyArrangementWins, a search that moves tiles by code of its own and
 * borrows only the rule for a complete road. The pack tests spoil or remove counts in the
 * database, then expect check --write or an editor save to restore it byte for byte; the last does
 * so on a copy of the shipped levels.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelDraft.h"
#include "grid/LevelFile.h"
#include "grid/LevelPicture.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "support/LevelPicture.h"
#include "support/LevelsToolRun.h"
#include "support/TempFolder.h"

using railslide::CellType;
using railslide::ExtraProperty;
using railslide::Index2;
using railslide::Level;
using railslide::LevelAuthoring;
using railslide::LevelDraft;
using railslide::LevelFile;
using railslide::LevelsDatabase;
using railslide::RoadGrid;
using railslide::RoadSearch;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

using Outcome = railslide::testing::ToolOutcome;
using railslide::testing::RunTool;

constexpr std::int32_t Code(CellType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t Code(ExtraProperty mark) { return static_cast<std::int32_t>(mark); }

// A level drawn solved, its ends stored where the road has them, as `check --write` leaves it.
Level Checked(std::initializer_list<std::string_view> rows) {
    Level level = LevelFromPicture(rows);
    level.CheckLevel();
    return level;
}

// Whether any arrangement the start reaches completes the road, by a breadth-first search of
// its own: a tile beside the gap slides into it when it is plain or road and carries no mark,
// and each cell takes its mark along. Only the road rule is the game's.
bool AnyArrangementWins(const Level& level) {
    const RoadGrid start = RoadGrid::FromLevel(level);
    // Counted once, because a move only swaps cells, marks included, so each arrangement holds the
    // same gold as the start.
    const int gold = start.GoldCount();
    // Writes two characters per cell, tile then mark, column by column, so a 3 x 3 board gives 18
    // and equal keys mean equal arrangements. The gap's place needs no entry, as its tile code
    // moves with it in types.
    const auto key = [](const RoadGrid& g) {
        std::string k;
        for (int x = 0; x < g.size.x; ++x)
            for (int y = 0; y < g.size.y; ++y) {
                k += static_cast<char>('0' + static_cast<int>(g.types[x][y]));
                k += static_cast<char>('0' + static_cast<int>(g.extras[x][y]));
            }
        return k;
    };
    std::unordered_set<std::string> seen{key(start)};
    std::deque<RoadGrid> queue{start};
    RoadSearch search;
    while (!queue.empty()) {
        const RoadGrid g = queue.front();
        queue.pop_front();
        // Tested when an arrangement leaves the queue, so the start itself counts and a level that
        // is already complete gives true.
        if (search.IsComplete(g, gold)) return true;
        for (const Index2 d : {Index2(1, 0), Index2(-1, 0), Index2(0, 1), Index2(0, -1)}) {
            const Index2 from(g.gap.x + d.x, g.gap.y + d.y);
            if (!g.Inside(from)) continue;
            const CellType type = g.types[from.x][from.y];
            // A marked tile stays put even when it is road, so marks can wall off part of the
            // board from the gap.
            if ((type != CellType::Movable && type != CellType::Rails) || g.extras[from.x][from.y] != ExtraProperty::Normal) {
                continue;
            }
            RoadGrid next = g;
            std::swap(next.types[from.x][from.y], next.types[g.gap.x][g.gap.y]);
            std::swap(next.extras[from.x][from.y], next.extras[g.gap.x][g.gap.y]);
            next.gap = from;
            // insert tells whether the key is new. Queueing only new ones makes the loop end,
            // since a board has a finite number of arrangements, and it means that an empty queue
            // proves there is no win.
            if (seen.insert(key(next)).second) queue.push_back(next);
        }
    }
    return false;
}

class UnwinnableLevels : public ::testing::Test {
protected:
    // Writes the JSON directly instead of through new, so levels the tool itself would refuse can
    // be put on disk.
    std::string Write(const std::string& name, const Level& level) const {
        return folder.Write(name, LevelFile::ToJson(level)).string();
    }
    std::string Picture(const std::string& name, const std::string& text) const { return folder.Write(name, text).string(); }

    TempFolder folder;
};

TEST_F(UnwinnableLevels, CheckSaysWhyNoPlayerCanWinAfterTheValidatorsVerdict) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> solved;
        std::function<void(Level&)> change;
        std::string verdict;
        // The line after the verdict, without the file's name; empty for a level that passes.
        std::string fault;
    };
    const auto shuffled = [](Level& l) { ASSERT_TRUE(LevelAuthoring::Shuffle(l, 1)); };
    // This has to stay a plain array: it keeps alive the row lists that the solved members point
    // to, while a std::vector would copy the cases and leave the copies pointing at lists that
    // ended with the statement. In the case with both ends on the bottom row, the road runs [0,
    // 0], [0, 1], [1, 1], [2, 1], [2, 0], so the validator finds two ends and says ok, though
    // neither is in the top row.
    const Case cases[] = {
        {"good", {"oFo", "o=o", ".So"}, shuffled, "ok start [1, 0] finish [1, 2]", ""},
        {"won at the start", {"oFo", "o=o", ".So"}, [](Level&) {}, "ok start [1, 0] finish [1, 2]",
         "won at the start: its road is complete before any swipe; shuffle it"},
        {"gold on the entrance", {"oFo", "o=o", ".Go"}, shuffled, "ok start [1, 0] finish [1, 2]",
         "cannot be won: gold on the entrance [1, 0], which the road never counts"},
        {"stale start", {"oFo", "o=o", ".So"}, [](Level& l) { l.start = Index2(2, 0); }, "ok start [1, 0] finish [1, 2]",
         "cannot be won: its stored start [2, 0] is not the road's entrance [1, 0]; check --write sets it"},
        {"exit on a fixed tile", {"#F#", "o=o", ".So"}, [](Level& l) { l.finish = Index2(0, 2); },
         "ok start [1, 0] finish [1, 2]",
         "cannot be won: its stored finish [0, 2] (a fixed tile, which never holds road) is not the road's exit [1, 2]; "
         "check --write sets it"},
        {"exit on a plain tile with a mine", {"mFo", "o=o", "m=o", ".So"}, [](Level& l) { l.finish = Index2(0, 3); },
         "ok start [1, 0] finish [1, 3]",
         "cannot be won: its stored finish [0, 3] (a plain tile with a mine, which never moves) is not the road's exit "
         "[1, 3]; check --write sets it"},
        {"both ends stale", {"oFo", "o=o", ".So"}, [](Level& l) { l.start = Index2(0, 0), l.finish = Index2(5, 2); },
         "ok start [1, 0] finish [1, 2]",
         "cannot be won: its stored start [0, 0] and stored finish [5, 2] (off the grid) are not the road's ends [1, 0] "
         "and [1, 2]; check --write sets them"},
        {"both ends on the bottom row", {"ooo", "===", "=.="}, [](Level&) {}, "ok start [2, 0] finish [0, 0]",
         "cannot be won: both ends of its road are on the bottom row, so it has no exit"},
        // The wall keeps the gap from the road tile beyond it, and the exit needs one more.
        {"no arrangement completes the road",
         {"oF#o", "o=#o", ".S#o"},
         [](Level& l) { l.itemsShuffled = LevelFromPicture({"oo#o", "o=#=", ".S#o"}).itemsShuffled; },
         "ok start [1, 0] finish [1, 2]", "cannot be won: no arrangement its tiles can reach completes the road ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = Checked(c.solved);
        // The change comes after CheckLevel has stored the true ends, so an edited start or finish
        // stays wrong in the file.
        c.change(level);
        const std::string file = Write("level.json", level);
        const Outcome run = RunTool({"check", file});
        EXPECT_EQ(run.code, c.fault.empty() ? 0 : 1) << run.err;
        // How many arrangements a search went through is the solver's own affair.
        const bool counted = c.fault.ends_with('(');
        // A passing level prints one line with file and verdict; a faulty one repeats the file
        // name on a second line. The good case therefore expects just FILE: ok start [1, 0] finish
        // [1, 2], with exit code 0.
        const std::string expected =
            file + ": " + c.verdict + "\n" + (c.fault.empty() ? "" : file + ": " + c.fault + (counted ? "" : "\n"));
        EXPECT_EQ(counted ? run.out.substr(0, expected.size()) : run.out, expected);
    }
}

TEST_F(UnwinnableLevels, NewAndPackAddTakeNoLevelThatCannotBeWonOrIsWonAtTheStart) {
    const std::string goldOnEntrance = (folder.path / "gold.json").string();
    // The level is saved although the exit code is 1, so the same file can be handed to pack add
    // further down.
    Outcome run = RunTool({"new", "--picture", Picture("gold.txt", "oFo\no=o\n.Go\n"), "--seed", "1", goldOnEntrance});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, goldOnEntrance +
                           ": cannot be won: gold on the entrance [1, 0], which the road never counts; kept as a draft "
                           "to mend (seed 1)\n");
    EXPECT_TRUE(LevelFile::LoadDraft(goldOnEntrance)) << "the draft stays for the editor";

    // Two pieces of road too short to meet, on a board too wide for a quick search: whether
    // the search proves it or gives up, the level does not pass.
    const std::string apart = (folder.path / "apart.json").string();
    // The picture has four road tiles for a board seven rows high, and a road from bottom to top
    // needs at least one in each row.
    run = RunTool({"new", "--picture", Picture("apart.txt", "oFoooo\no=oooo\noooooo\noooooo\noooooo\no=oooo\n.Soooo\n"),
                   "--seed", "1", apart});
    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_TRUE(run.out.find("cannot be won") != std::string::npos ||
                run.out.find("the drawn road is not complete, so it may not be winnable") != std::string::npos)
        << run.out;

    // Checked does not shuffle, so the stored start is the finished road.
    const std::string wonAtStart = Write("won.json", Checked({"oFo", "o=o", ".So"}));
    const std::string pack = (folder.path / "pack").string();
    ASSERT_EQ(RunTool({"pack", "new", pack}).code, 0);
    run = RunTool({"pack", "add", pack, goldOnEntrance});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, goldOnEntrance + ": cannot be won: gold on the entrance [1, 0], which the road never counts\n");
    run = RunTool({"pack", "add", pack, wonAtStart});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, wonAtStart + ": the road is complete at the start; shuffle it again with another seed\n");
    // An empty list gives the text of a new pack's database, so equality shows that both refused
    // adds left it alone.
    EXPECT_EQ(TempFolder::Read(fs::path(pack) / "database.json"), LevelsDatabase::ToJson({})) << "nothing was added";
}

TEST_F(UnwinnableLevels, PackCheckNamesEveryStaleCountAndWriteMendsThem) {
    const fs::path pack = folder.path / "pack";
    ASSERT_EQ(RunTool({"pack", "new", pack.string()}).code, 0);
    const char* pictures[] = {"oFo\no=o\n.So\n", "oo=F\n#==o\no=oo\noS.o\n", "ooFo\no.=o\n#==o\no=oo\noS#o\n"};
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back((folder.path / ("made" + std::to_string(i) + ".json")).string());
        const std::string picture = Picture("p" + std::to_string(i) + ".txt", pictures[i]);
        ASSERT_EQ(RunTool({"new", "--picture", picture, "--seed", "3", made.back()}).code, 0);
    }
    ASSERT_EQ(RunTool({"pack", "add", pack.string(), made[0], made[1], made[2]}).code, 0);
    const Outcome fresh = RunTool({"pack", "check", pack.string()});
    ASSERT_EQ(fresh.code, 0) << fresh.out;
    // Taken before the counts are spoiled; the repair below has to reproduce this text exactly.
    const std::string mended = TempFolder::Read(pack / "database.json");

    // Level 1's count too high, level 2's too low, level 3's missing: only the first two are wrong.
    const auto loaded = LevelsDatabase::Load(pack / "database.json", 0);
    ASSERT_TRUE(loaded);
    std::vector<int> counts;
    for (const auto& item : loaded.database->Levels()) counts.push_back(*item.fewestSwipes);
    folder.Write("pack/database.json", LevelsDatabase::ToJson({{"level_001.json", counts[0] + 4},
                                                              {"level_002.json", counts[1] - 1},
                                                              {"level_003.json", std::nullopt}}));
    Outcome run = RunTool({"pack", "check", pack.string()});
    EXPECT_EQ(run.code, 1);
    // Builds one expected line, such as level 1 (level_001.json): 5 swipes, followed by the rest.
    // The fixed 00 limits it to numbers up to 9, and the plural to counts other than 1.
    const auto line = [](int number, int count, const std::string& rest) {
        return "level " + std::to_string(number) + " (level_00" + std::to_string(number) + ".json): " +
               std::to_string(count) + " swipes" + rest + "\n";
    };
    EXPECT_EQ(run.out, line(1, counts[0], ", but the pack says " + std::to_string(counts[0] + 4)) +
                           line(2, counts[1], ", but the pack says " + std::to_string(counts[1] - 1)) +
                           line(3, counts[2], ""));

    // With --write the wrong counts are still named but the run ends with 0, and level 3 has its
    // missing count filled in as well.
    run = RunTool({"pack", "check", pack.string(), "--write"});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, line(1, counts[0], ", but the pack says " + std::to_string(counts[0] + 4) + "; written") +
                           line(2, counts[1], ", but the pack says " + std::to_string(counts[1] - 1) + "; written") +
                           line(3, counts[2], "; written"));
    EXPECT_EQ(TempFolder::Read(pack / "database.json"), mended);
    EXPECT_EQ(RunTool({"pack", "check", pack.string()}).code, 0);
}

// The editor's SAVE of a level in a pack keeps the pack's count true.
TEST_F(UnwinnableLevels, SavingALevelOfAPackUpdatesItsCount) {
    const fs::path pack = folder.path / "pack";
    ASSERT_EQ(RunTool({"pack", "new", pack.string()}).code, 0);
    const std::string made = (folder.path / "made.json").string();
    ASSERT_EQ(RunTool({"new", "--picture", Picture("p.txt", "oFo\no=o\n.So\n"), "--seed", "3", made}).code, 0);
    ASSERT_EQ(RunTool({"pack", "add", pack.string(), made}).code, 0);
    const std::string truth = TempFolder::Read(pack / "database.json");
    // Plants a wrong count, so only a save that puts the right one back can make the file equal
    // truth again.
    folder.Write("pack/database.json", LevelsDatabase::ToJson({{"level_001.json", 40}}));

    std::string error;
    std::optional<LevelDraft> draft = LevelDraft::Open(pack / "level_001.json", error);
    ASSERT_TRUE(draft) << error;
    ASSERT_TRUE(draft->IsShuffled());
    std::string said;
    ASSERT_TRUE(draft->Save(pack / "level_001.json", said));
    EXPECT_NE(said.find("; database.json: level 1 now counts "), std::string::npos) << said;
    EXPECT_EQ(TempFolder::Read(pack / "database.json"), truth);

    // A level the database does not list leaves it alone.
    ASSERT_TRUE(draft->Save(pack / "other.json", said));
    // said held the first save's message, which names the database, so this also needs Save to
    // replace the text rather than add to it.
    EXPECT_EQ(said.find("database.json"), std::string::npos) << said;

    // So does a database the game would not read: a count never covers a broken pack.
    const std::string broken = LevelsDatabase::ToJson({{"level_001.json", 40}, {"missing.json", 2}});
    folder.Write("pack/database.json", broken);
    // Saving the level itself still succeeds; only the count is left at 40, because missing.json
    // is listed but not in the folder.
    ASSERT_TRUE(draft->Save(pack / "level_001.json", said));
    EXPECT_NE(said.find("; database.json not updated: " + (pack / "missing.json").string()), std::string::npos) << said;
    EXPECT_EQ(TempFolder::Read(pack / "database.json"), broken);
}

// Random small levels: whatever check passes, a search of the test's own can win.
TEST_F(UnwinnableLevels, NoRandomLevelThatCheckPassesIsUnwinnable) {
    // The standard fixes the numbers mt19937 gives, and a plain remainder, unlike the library's
    // distributions, turns them into the same rolls everywhere. Adding or moving a roll changes
    // the levels after it.
    std::mt19937 random(23);
    const auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int passed = 0;
    int refused = 0;
    // made goes up only for a playable board, so the loop draws again until 600 of them have been
    // tried.
    for (int made = 0; made < 600;) {
        const int width = 2 + roll(3);
        const int height = 2 + roll(3);
        std::string picture;
        // Counts cells from the top left, while y counts from the bottom, so the start below has
        // to convert it. On a 3 x 3 board gap 5 is column 5 % 3 = 2 and row 5 / 3 = 1 from the
        // top, which gives y = 3 - 1 - 1 = 1.
        const int gap = roll(width * height);
        for (int i = 0; i < width * height; ++i) {
            const int r = roll(100);
            // r runs from 0 to 99 and each bound starts where the last ended: of 100 rolls 40 give
            // road, 6 G, 3 M, 3 m, 10 # and the other 38 plain. The gap's cell uses up a roll too.
            picture += i == gap ? '.' : r < 40 ? '=' : r < 46 ? 'G' : r < 49 ? 'M' : r < 52 ? 'm' : r < 62 ? '#' : 'o';
            if (i % width == width - 1) picture += '\n';
        }
        railslide::PictureParseResult parsed = railslide::LevelPicture::Parse(picture);
        ASSERT_TRUE(parsed) << parsed.error;
        Level level = std::move(*parsed.level);
        level.CheckLevel();
        if (!level.isLevelCorrect || !railslide::Rulebook::IsPlayable(level)) continue;
        ++made;

        // The start: a walk of the gap, by the test's own move.
        Index2 empty(gap % width, height - 1 - gap / width);
        // Up to 29 tries. One that would leave the board or push a tile that cannot move still
        // uses up its step, and with 0 steps the start stays as drawn.
        for (int step = roll(30); step > 0; --step) {
            const Index2 ways[] = {Index2(1, 0), Index2(-1, 0), Index2(0, 1), Index2(0, -1)};
            const Index2 way = ways[roll(4)];
            const Index2 from(empty.x + way.x, empty.y + way.y);
            if (from.x < 0 || from.y < 0 || from.x >= width || from.y >= height) continue;
            std::int32_t& tile = level.itemsShuffled[from.x].ints[from.y];
            if ((tile != Code(CellType::Movable) && tile != Code(CellType::Rails)) ||
                level.extraProps[from.x].ints[from.y] != Code(ExtraProperty::Normal)) {
                continue;
            }
            std::swap(tile, level.itemsShuffled[empty.x].ints[empty.y]);
            empty = from;
        }
        // Three rolls in eight can spoil the level after CheckLevel has stored its ends: a start
        // or finish at a random column of its row, which may happen to be the right one, or gold
        // on the entrance.
        switch (roll(8)) {
            case 0: level.start = Index2(roll(width), 0); break;
            case 1: level.finish = Index2(roll(width), height - 1); break;
            case 2: level.extraProps[level.start.x].ints[level.start.y] = Code(ExtraProperty::Gold); break;
            default: break;
        }
        const std::string file = Write("random.json", level);
        const Outcome run = RunTool({"check", file});
        const bool wins = AnyArrangementWins(level);
        SCOPED_TRACE(picture + run.out);
        if (run.code == 0) {
            ++passed;
            EXPECT_TRUE(wins) << "check passed a level no arrangement wins";
        } else {
            ++refused;
            // Only this refusal claims that no win can be reached, so only this one is held
            // against the search. A stale end or a road complete at the start can be refused on a
            // board the search wins.
            if (run.out.find("no arrangement its tiles can reach") != std::string::npos) {
                EXPECT_FALSE(wins) << "a search of the test's own wins it";
            }
        }
    }
    // Both sides of the verdict were tried, not just one.
    EXPECT_GT(passed, 50);
    EXPECT_GT(refused, 100);
}

}  // namespace

namespace {

// Every count the shipped pack stores is the proven fewest, and the tools write its database
// as it is kept: its counts taken out and written back give the very same file.
TEST(ShippedPack, PassesPackCheckAndWritesItsOwnCountsBack) {
    TempFolder folder;
    const fs::path pack = folder.path / "levels";
    // The copy keeps --write away from the real assets. Without the recursive option, only files
    // directly in the folder are copied.
    fs::copy(fs::path(RAILSLIDE_ASSETS_DIR) / "levels", pack);
    const std::string shipped = TempFolder::Read(pack / "database.json");
    Outcome run = RunTool({"pack", "check", pack.string()});
    EXPECT_EQ(run.code, 0) << run.out << run.err;

    // The pattern takes the comma along with the count, so each entry it shortens is still valid
    // JSON. check --write then has to work out the missing counts again and write them in the same
    // layout.
    folder.Write("levels/database.json", std::regex_replace(shipped, std::regex(R"(, "fewestSwipes": \d+)"), ""));
    run = RunTool({"pack", "check", pack.string(), "--write"});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(TempFolder::Read(pack / "database.json"), shipped);
}

}  // namespace
