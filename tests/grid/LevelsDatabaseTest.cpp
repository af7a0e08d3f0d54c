/*
 * Checks the in-memory level list and the loading of a pack from disk. The list tests tag levels
 * by width and compare (number, tag) pairs after a change, so a moved entry can be told from a
 * renumbered one. The pack tests work in a temporary folder: a fixture writes two level files, a
 * test writes database.json beside them, and the load is compared down to its error text. The
 * static calls go through one instance pointer, which Init sets and which is null again once that
 * database is destroyed.
 */
#include "grid/LevelsDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "grid/LevelFile.h"
#include "grid/LevelSolver.h"
#include "platform/core/Log.h"
#include "support/LevelPicture.h"
#include "support/TempFolder.h"

using railslide::Index2;
using railslide::Level;
using railslide::LevelDBItem;
using railslide::LevelFile;
using railslide::LevelsDatabase;
using railslide::platform::LogCapture;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// Each level is tagged by its width, so that tests can tell which one they got.
std::unique_ptr<Level> Tagged(int tag) {
    auto level = std::make_unique<Level>();
    level->size = Index2(tag, 1);
    return level;
}

// Adds in rising order, since Add refuses a number more than one past the end. Tag and number
// start out equal, so a later mismatch shows that an entry has moved.
void Fill(LevelsDatabase& database, int count) {
    for (int number = 1; number <= count; ++number) database.Add(LevelDBItem(number, Tagged(number)));
}

// Pairs of (number, tag) in list order.
std::vector<std::pair<int, int>> Entries(const LevelsDatabase& database) {
    // A tag of 0 stands for an entry without a level; Tagged gets positive tags only, so the two
    // cannot be mixed up.
    std::vector<std::pair<int, int>> out;
    for (const LevelDBItem& item : database.Levels()) out.emplace_back(item.Number(), item.level ? item.level->size.x : 0);
    return out;
}

// The static calls find nothing until Init makes this database the instance, although it already
// holds 30 entries. After that a number below 1 gives the first level and one above 30 the last.
TEST(LevelsDatabase, GetLevelClampsTheNumberIntoTheList) {
    LevelsDatabase database;
    Fill(database, 30);
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 0);
    EXPECT_EQ(LevelsDatabase::GetLevel(1), nullptr);
    database.Init();
    EXPECT_EQ(LevelsDatabase::instance, &database);
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 30);
    EXPECT_EQ(database.LevelsAmount(), 30);
    // The two extremes guard the step from number to index: subtracting 1 from INT32_MIN or adding
    // 1 to INT32_MAX overflows, so the clamp has to come before such arithmetic.
    const struct {
        int number;
        int tag;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {29, 29}, {30, 30}, {31, 30}, {INT32_MIN, 1}, {INT32_MAX, 30}};
    for (const auto& c : cases) {
        ASSERT_NE(LevelsDatabase::GetLevel(c.number), nullptr) << c.number;
        EXPECT_EQ(LevelsDatabase::GetLevel(c.number)->size.x, c.tag) << c.number;
        EXPECT_EQ(database.GetLevelDBItem(c.number)->Number(), c.tag) << c.number;
    }
}

// Callers reach levels through a plain static pointer. If it were not cleared with its database,
// LevelsCount and GetLevel would read a destroyed object.
TEST(LevelsDatabase, InstanceNeverOutlivesItsDatabase) {
    {
        LevelsDatabase database;
        Fill(database, 2);
        database.Init();
        EXPECT_EQ(LevelsDatabase::LevelsCount(), 2);
    }
    EXPECT_EQ(LevelsDatabase::instance, nullptr);
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 0);
    EXPECT_EQ(LevelsDatabase::GetLevel(1), nullptr);

    // Clamping needs an entry to land on, so an empty list has to give null even after Init.
    LevelsDatabase empty;
    empty.Init();
    EXPECT_EQ(empty.GetLevelDBItem(1), nullptr);
    EXPECT_EQ(LevelsDatabase::GetLevel(1), nullptr);
    // The instance is the database itself, so the new entry counts without a second Init. The null
    // now comes from the entry's own empty level pointer.
    empty.Add(LevelDBItem(1));
    EXPECT_EQ(LevelsDatabase::GetLevel(1), nullptr) << "an entry made without a level has none";
}

// A move swaps two neighbours, and both take the numbers of their new positions. From tags 1 2 3
// 4, MoveUp(3) gives 1 3 2 4 and MoveDown(1) then gives 3 1 2 4, while the numbers still read 1 2
// 3 4.
TEST(LevelsDatabase, MovesKeepNumbersInStepWithPositions) {
    LevelsDatabase database;
    Fill(database, 4);
    LogCapture log;
    EXPECT_TRUE(database.MoveUp(3));
    EXPECT_EQ(Entries(database), (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 2}, {4, 4}}));
    EXPECT_TRUE(database.MoveDown(1));
    EXPECT_EQ(Entries(database), (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 2}, {4, 4}}));
    EXPECT_TRUE(log.lines.empty());

    // Both kinds of refusal return false and change nothing, but only a number outside the list is
    // logged: three bad numbers in two directions make six lines.
    const auto before = Entries(database);
    EXPECT_FALSE(database.MoveUp(1));
    EXPECT_FALSE(database.MoveDown(4));
    EXPECT_TRUE(log.lines.empty()) << "the ends do not move, silently";
    for (const int number : {0, -1, 5}) {
        EXPECT_FALSE(database.MoveUp(number));
        EXPECT_FALSE(database.MoveDown(number));
    }
    EXPECT_EQ(log.Count("Level number is incorrect"), 6);
    EXPECT_EQ(Entries(database), before);
}

// Unlike a move, adding and removing do not renumber, so a number may occur twice or be absent.
// Add with number 2 inserts ahead of the old number 2, and RemoveLevel(1) leaves a list that
// starts at 2.
TEST(LevelsDatabase, AddAndRemoveLeaveOtherNumbersAlone) {
    LevelsDatabase database;
    Fill(database, 3);
    database.Add(LevelDBItem(4, Tagged(40)));
    EXPECT_EQ(Entries(database), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 40}}));
    database.Add(LevelDBItem(2, Tagged(20)));
    EXPECT_EQ(Entries(database), (std::vector<std::pair<int, int>>{{1, 1}, {2, 20}, {2, 2}, {3, 3}, {4, 40}}));
    database.RemoveLevel(1);
    EXPECT_EQ(Entries(database), (std::vector<std::pair<int, int>>{{2, 20}, {2, 2}, {3, 3}, {4, 40}}));

    // Four entries remain, so the next free number for Add is 5 and the last for RemoveLevel is 4.
    // Zero and the first number past each range are tried.
    LogCapture log;
    const auto before = Entries(database);
    database.Add(LevelDBItem(0, Tagged(9)));
    database.Add(LevelDBItem(6, Tagged(9)));
    database.RemoveLevel(0);
    database.RemoveLevel(5);
    EXPECT_EQ(log.Count("Level number is incorrect"), 4);
    EXPECT_EQ(Entries(database), before);
}

// GoogleTest builds a new fixture for each test, so links and broken files made by one test are
// not there in the next.
class LevelsDatabaseFile : public ::testing::Test {
protected:
    void SetUp() override {
        // CheckLevel comes before ToJson so that the stored text carries the verdict and the ends
        // of the road.
        Level level = LevelFromPicture({"o=o", "o=o", ".=o"});
        level.CheckLevel();
        levelText = LevelFile::ToJson(level);
        folder.Write("levels/level_001.json", levelText);
        folder.Write("levels/sub/level_002.json", levelText);
    }

    // Each call overwrites the same database.json, so a later Load(Database()) reads whatever text
    // was written last.
    railslide::DatabaseLoadResult LoadDatabase(const std::string& text) {
        return LevelsDatabase::Load(folder.Write("levels/database.json", text));
    }

    std::string Database() const { return (folder.path / "levels" / "database.json").string(); }

    TempFolder folder;
    std::string levelText;
};

// The third path goes down and up again but ends inside the folder, so dots alone are no ground
// for refusal. It also names the first file again: entries may share a level file.
TEST_F(LevelsDatabaseFile, LoadsEveryLevelInOrder) {
    const auto loaded = LoadDatabase(R"({"database": [{"number": 1, "level": "level_001.json"},
                                                      {"number": 2, "level": "sub/level_002.json"},
                                                      {"number": 3, "level": "./sub/../level_001.json"}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_EQ(loaded.database->LevelsAmount(), 3);
    const auto expected = LevelFile::Parse(levelText, "x");
    for (const LevelDBItem& item : loaded.database->Levels()) {
        ASSERT_NE(item.level, nullptr);
        EXPECT_EQ(*item.level, *expected.level);
    }
    EXPECT_EQ(loaded.database->Levels()[2].Number(), 3);
}

TEST_F(LevelsDatabaseFile, RefusesEntriesThatDoNotHold) {
    folder.Write("outside.json", levelText);
    fs::create_symlink(folder.path / "outside.json", folder.path / "levels" / "link.json");
    fs::create_directories(folder.path / "elsewhere");
    folder.Write("elsewhere/level.json", levelText);
    fs::create_symlink(folder.path / "elsewhere", folder.path / "levels" / "linked");
    fs::create_symlink(folder.path / "levels" / "level_001.json", folder.path / "levels" / "alias.json");
    folder.Write("levels/broken.json", "{\"isLevelCorrect\": 1}");

    // The argument is pasted in as raw JSON, so callers bring their own quotes and can also pass
    // null. With a valid first entry, the messages show that entries are counted from 1 and that
    // the second is the one named.
    const auto entry = [](const std::string& level) {
        return R"({"database": [{"number": 1, "level": "level_001.json"}, {"number": 2, "level": )" + level + "}]}";
    };
    const std::string levels = (folder.path / "levels").string();
    // Whether a path stays inside is judged by where it leads, links followed: link.json looks
    // local and is refused, while alias.json is a link too and loads. An absolute path is refused
    // even when it names a file in the folder. In sub/../../outside.json, one step down and two up
    // end one folder above. Faults in a level file are reported under that file's path, and a line
    // break in a name is printed as ?, which keeps the message on one line.
    const struct {
        const char* name;
        std::string text;
        std::string error;  // empty: loads
    } cases[] = {
        {"not an object", "[]", Database() + ": the database is an array, expected an object"},
        {"no list", "{}", Database() + ": missing field \"database\""},
        {"list as object", R"({"database": {}})", Database() + ": database is an object, expected an array"},
        {"empty list", R"({"database": []})", Database() + ": the database has no levels"},
        {"entry as text", R"({"database": ["level_001.json"]})", Database() + ": database entry 1 is a string, expected an object"},
        {"no number", R"({"database": [{"level": "level_001.json"}]})", Database() + ": database entry 1 has no field \"number\""},
        {"number as text", R"({"database": [{"number": "1", "level": "level_001.json"}]})",
         Database() + ": number of database entry 1 is a string, expected an integer"},
        {"numbers out of step", R"({"database": [{"number": 1, "level": "level_001.json"}, {"number": 3, "level": "level_001.json"}]})",
         Database() + ": database entry 2 has number 3, expected 2"},
        {"no level", R"({"database": [{"number": 1}]})", Database() + ": database entry 1 has no field \"level\""},
        {"level as null", entry("null"), Database() + ": level of database entry 2 is null, expected a string"},
        {"empty path", entry("\"\""), Database() + ": database entry 2 has an invalid level path"},
        {"absolute path", entry("\"/etc/passwd\""), Database() + ": database entry 2 level path \"/etc/passwd\" is absolute"},
        {"absolute path to itself", entry("\"" + levels + "/level_001.json\""),
         Database() + ": database entry 2 level path \"" + levels + "/level_001.json\" is absolute"},
        {"parent folder", entry("\"../outside.json\""), Database() + ": database entry 2 level path \"../outside.json\" leaves the database folder"},
        {"parent through a subfolder", entry("\"sub/../../outside.json\""),
         Database() + ": database entry 2 level path \"sub/../../outside.json\" leaves the database folder"},
        {"the folder itself", entry("\".\""), Database() + ": database entry 2 level path \".\" leaves the database folder"},
        {"symbolic link out", entry("\"link.json\""), Database() + ": database entry 2 level path \"link.json\" leaves the database folder"},
        {"linked folder out", entry("\"linked/level.json\""),
         Database() + ": database entry 2 level path \"linked/level.json\" leaves the database folder"},
        {"symbolic link inside", entry("\"alias.json\""), ""},
        {"missing level file", entry("\"level_404.json\""),
         levels + "/level_404.json: cannot read the file (No such file or directory)"},
        {"line break in a name", entry("\"level_\\n404.json\""),
         levels + "/level_?404.json: cannot read the file (No such file or directory)"},
        {"broken level file", entry("\"broken.json\""), levels + "/broken.json: isLevelCorrect is an integer, expected true or false"},
        {"fewest swipes 0", R"({"database": [{"number": 1, "level": "level_001.json", "fewestSwipes": 0}]})",
         Database() + ": fewestSwipes of database entry 1 is 0, expected a positive whole number"},
        {"fewest swipes negative", R"({"database": [{"number": 1, "level": "level_001.json", "fewestSwipes": -2}]})",
         Database() + ": fewestSwipes of database entry 1 is -2, expected a positive whole number"},
        {"fewest swipes as text", R"({"database": [{"number": 1, "level": "level_001.json", "fewestSwipes": "3"}]})",
         Database() + ": fewestSwipes of database entry 1 is a string, expected an integer"},
        {"fewest swipes fractional", R"({"database": [{"number": 1, "level": "level_001.json", "fewestSwipes": 2.5}]})",
         Database() + ": fewestSwipes of database entry 1 is a fractional number, expected an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = LoadDatabase(c.text);
        if (c.error.empty()) {
            EXPECT_TRUE(loaded) << loaded.error;
        } else {
            EXPECT_EQ(loaded.database, nullptr);
            EXPECT_EQ(loaded.error, c.error);
        }
    }
    // The texts are cut short, hold a number too large for a double (its limit is about 1.8e308),
    // or both. rfind at position 0 is a prefix test; the parser's own wording after it is left
    // open.
    for (const char* text : {"{\"database\": [", "{\"database\": [{\"number\": 1e400}]}", "[1e309"}) {
        const auto malformed = LoadDatabase(text);
        EXPECT_EQ(malformed.database, nullptr);
        EXPECT_EQ(malformed.error.rfind(Database() + ": malformed JSON: ", 0), 0u) << malformed.error;
    }
}

// A page reads the pack a level at a time: the same levels, and a level file that does not
// hold, past the first steps, still refuses the pack with its name.
TEST_F(LevelsDatabaseFile, ALoadInStepsReadsWhatALoadAtOnceDoes) {
    folder.Write("levels/broken.json", "{\"isLevelCorrect\": 1}");
    const std::string levels = R"({"database": [{"number": 1, "level": "level_001.json"},
                                                 {"number": 2, "level": "sub/level_002.json"},
                                                 {"number": 3, "level": "level_001.json"}]})";
    const std::string broken = R"({"database": [{"number": 1, "level": "level_001.json"},
                                                 {"number": 2, "level": "level_001.json"},
                                                 {"number": 3, "level": "broken.json"}]})";
    const auto whole = LoadDatabase(levels);
    ASSERT_TRUE(whole) << whole.error;
    LevelsDatabase::Loading loading(folder.Write("levels/database.json", levels));
    // Starts at 1 because the loop body does not run for the call that returns true. Three entries
    // give false, false, true: the call that reads the last entry also reports the end.
    int steps = 1;
    while (!loading.Step(1)) ++steps;
    EXPECT_EQ(steps, 3);
    const auto stepped = loading.Finish();
    ASSERT_TRUE(stepped) << stepped.error;
    ASSERT_EQ(stepped.database->LevelsAmount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*stepped.database->Levels()[i].level, *whole.database->Levels()[i].level);
        EXPECT_EQ(stepped.database->Levels()[i].fewestSwipes, whole.database->Levels()[i].fewestSwipes);
    }

    // The first Step(2) reads two good entries and the second meets the broken one. True means
    // that nothing is left to step through, not that the load went well; the error comes out of
    // Finish.
    LevelsDatabase::Loading refused(folder.Write("levels/database.json", broken));
    EXPECT_FALSE(refused.Step(2));
    EXPECT_TRUE(refused.Step(2));
    const auto failed = refused.Finish();
    EXPECT_EQ(failed.database, nullptr);
    EXPECT_EQ(failed.error, (folder.path / "levels" / "broken.json").string() +
                                ": isLevelCorrect is an integer, expected true or false");
}

TEST_F(LevelsDatabaseFile, APackHasABudgetOfLevelsAndBytes) {
    // A level padded to most of a mebibyte is still one level file.
    folder.Write("levels/padded.json", levelText + std::string(900 << 10, ' '));
    std::string many = "{\"database\": [";
    for (int n = 1; n <= 40; ++n) many += (n > 1 ? ", " : "") + std::string("{\"number\": ") + std::to_string(n) + ", \"level\": \"padded.json\"}";
    const auto heavy = LoadDatabase(many + "]}");
    EXPECT_EQ(heavy.database, nullptr);
    // A file counts each time it is listed. The padding alone is 921600 bytes: eighteen make
    // 16588800, under the 16777216 of 16 MiB, and the nineteenth makes 17510400. This holds while
    // the level text stays below about 10 KB.
    EXPECT_EQ(heavy.error, Database() + ": database entry 19 brings the level files past 16 MiB, more than a pack may hold");

    std::string long_list = "{\"database\": [";
    for (std::size_t n = 1; n <= LevelsDatabase::MaxPackLevels + 1; ++n) {
        long_list += (n > 1 ? ", " : "") + std::string("{\"number\": ") + std::to_string(n) + ", \"level\": \"level_001.json\"}";
    }
    const auto crowded = LoadDatabase(long_list + "]}");
    EXPECT_EQ(crowded.database, nullptr);
    EXPECT_EQ(crowded.error, Database() + ": the database lists 2001 levels, more than the 2000 a pack may hold");
}

TEST_F(LevelsDatabaseFile, FewestSwipesAreReadOrFoundWhenThatIsQuick) {
    // The level of this fixture is solved as drawn; one swipe takes its gap onto the road.
    Level level = LevelFromPicture({"oFo", "=.o", "oSo"});
    level.CheckLevel();
    folder.Write("levels/level_003.json", LevelFile::ToJson(level));
    // Entries 1 and 2 share a level whose real count is 1. The stored 7 differs from it on
    // purpose, so reading 7 back shows that no search replaced it.
    const std::string text = R"({"database": [{"number": 1, "level": "level_003.json", "fewestSwipes": 7},
                                              {"number": 2, "level": "level_003.json"},
                                              {"number": 3, "level": "level_001.json"}]})";
    const auto loaded = LoadDatabase(text);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.database->Levels()[0].fewestSwipes, 7) << "a stored count is taken as it is";
    EXPECT_EQ(loaded.database->Levels()[1].fewestSwipes, 1);
    EXPECT_EQ(loaded.database->Levels()[2].fewestSwipes, std::nullopt) << "a level complete at its start needs none";

    // The text loaded above is still on disk. The start alone uses up a cap of one state, so the
    // count stays empty, yet the load succeeds.
    const auto slow = LevelsDatabase::Load(Database(), 1);
    ASSERT_TRUE(slow) << slow.error;
    EXPECT_EQ(slow.database->Levels()[1].fewestSwipes, std::nullopt) << "a search beyond the cap is not waited for";
}

TEST_F(LevelsDatabaseFile, SearchesOnLoadShareOneBudgetForThePack) {
    // A pack that leaves every count out: each level costs the solver the same arrangements.
    Level level = LevelFromPicture({"o=oF", "=o=o", "o=.o", "S=oo"});
    level.CheckLevel();
    // The count on load is the proof's alone.
    const railslide::SolveResult alone =
        railslide::LevelSolver::Solve(level, railslide::SolveLimits{railslide::LevelSolver::DefaultMaxStates, true, nullptr});
    ASSERT_EQ(alone.outcome, railslide::SolveResult::Outcome::Solved);
    ASSERT_GT(alone.states, 20u);
    const std::size_t each = alone.states;
    const int fewest = static_cast<int>(alone.swipes.size());
    folder.Write("levels/level_004.json", LevelFile::ToJson(level));
    std::string text = "{\"database\": [";
    for (int n = 1; n <= 5; ++n) text += (n > 1 ? ", " : "") + std::string("{\"number\": ") + std::to_string(n) + ", \"level\": \"level_004.json\"}";
    folder.Write("levels/database.json", text + "]}");

    // Take each as 100. A pack budget of 250 pays for two levels, gives the third 50, which is too
    // little, and leaves nothing for the rest: 2 counted, 250 spent. A budget equal to the cost is
    // enough. With a cap of 99 each level spends 99 without a result, 495 in all, because a failed
    // search is charged too.
    const struct {
        const char* name;
        std::size_t perLevel, pack;
        int counted;  // levels from the first on that get their count
        std::size_t states;
    } cases[] = {
        {"all within both", each, 5 * each, 5, 5 * each},
        {"the pack runs out halfway through the third", each, 2 * each + each / 2, 2, 2 * each + each / 2},
        {"the pack runs out at the end of the second", each, 2 * each, 2, 2 * each},
        {"each level is beyond its own cap", each - 1, 100 * each, 0, 5 * (each - 1)},
        {"no searching", each, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = LevelsDatabase::Load(Database(), c.perLevel, c.pack);
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.solverStates, c.states);
        EXPECT_LE(loaded.solverStates, c.pack);
        // Budget is spent in list order, so the levels with a count form an unbroken run from the
        // first. Running out is no load error.
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(loaded.database->Levels()[static_cast<std::size_t>(n)].fewestSwipes,
                      n < c.counted ? std::optional<int>(fewest) : std::nullopt)
                << "level " << n + 1;
        }
    }
}

}  // namespace
