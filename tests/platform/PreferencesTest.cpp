/*
 * Checks how settings are kept in prefs.json, from the typed SettingsStore down through
 * Preferences to the file. A value is turned into text by the store, held in memory by Preferences
 * and written to the folder given at construction. Most tests reopen the same folder with new
 * objects, since that shows what reached the disk and not just what is in memory. Others plant
 * damaged, oversized or stale files first, or open two copies side by side to see how their
 * changes are merged. Keys have to be registered with a store before it will read or write them.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "flow/SettingsKeys.h"
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SettingsStore.h"

namespace railslide::platform {
namespace {

namespace fs = std::filesystem;
namespace keys = SettingsKeys;

// Gives each test an empty folder of its own. Process number and test name are both in its path,
// so test programs running at the same time do not share files.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("railslide-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a folder of the same name, as process numbers are
        // reused.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next line can already read it.
    void WriteFile(const std::string& text) { std::ofstream(dir / Preferences::FileName) << text; }
    // A file that cannot be opened reads as an empty text, so a comparison with the expected
    // content fails instead of the helper.
    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

TEST_F(PreferencesTest, FreshStartReadsEveryDefault) {
    Preferences prefs(dir);
    SettingsStore store(prefs);
    // The defaults checked below come from this registration, not from the file, which does not
    // exist yet.
    keys::Register(store);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 1);
    EXPECT_EQ(store.GetInt(keys::LastLevel), 1);
    EXPECT_EQ(store.GetInt(keys::RatingDone), 0);
    EXPECT_EQ(store.GetInt(keys::FirstCheck), 0);
    EXPECT_EQ(store.GetInt(keys::GameOverCount), 0);
    EXPECT_EQ(store.GetFloat(keys::Volume), 1.0f);
    EXPECT_TRUE(store.GetBool(keys::Vibration));
    EXPECT_FALSE(fs::exists(prefs.File()));  // nothing written until something changes
}

TEST_F(PreferencesTest, ValuesSurviveARestartInTheirTextForms) {
    {
        // The first pair lives in its own scope, so it is gone before the folder is opened again
        // and the values below can only come from the file.
        Preferences prefs(dir);
        SettingsStore store(prefs);
        keys::Register(store);
        store.SetInt(keys::CurrentLevel, 7);
        store.SetBool(keys::Vibration, false);
        store.SetFloat(keys::Volume, 0.5f);
        store.SetInt(keys::GameOverCount, -2);
    }
    Preferences prefs(dir);
    // Read past the store to see the raw texts: the key carries the prefix "settings_" and the
    // value is plain text, with bools spelled "True" and "False".
    EXPECT_EQ(prefs.GetString("settings_current level"), "7");
    EXPECT_EQ(prefs.GetString("settings_vibration"), "False");
    EXPECT_EQ(prefs.GetString("settings_volume"), "0.5");
    EXPECT_EQ(prefs.GetString("settings_gameover-count"), "-2");
    SettingsStore store(prefs);
    keys::Register(store);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 7);
    EXPECT_FALSE(store.GetBool(keys::Vibration));
    EXPECT_EQ(store.GetFloat(keys::Volume), 0.5f);
    EXPECT_EQ(SettingsStore::TextForm(1.0f), "1");
    EXPECT_EQ(SettingsStore::TextForm(true), "True");
}

TEST_F(PreferencesTest, StoredTextsThatDoNotConvertFallBackToTheDefault) {
    // Covers three outcomes. Spaces around a number are accepted, so " 0.25 " and " 1 " convert.
    // Empty text gives the default without a log line. "seven", "maybe" and 99999999999, which is
    // above the 32-bit limit of 2147483647, give the default with one line each, hence the 3 lines
    // counted at the end.
    WriteFile(R"({"settings_current level": "", "settings_last level": "seven",
                 "settings_vibration": "maybe", "settings_volume": " 0.25 ",
                 "settings_rating-done": "99999999999", "settings_first-check": " 1 "})");
    Preferences prefs(dir);
    SettingsStore store(prefs);
    // Capture starts before Register, so lines written during registration are counted as well as
    // those from the reads.
    LogCapture log;
    keys::Register(store);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 1);  // empty text: the default, silently
    EXPECT_EQ(store.GetInt(keys::LastLevel), 1);
    EXPECT_TRUE(store.GetBool(keys::Vibration));
    EXPECT_EQ(store.GetFloat(keys::Volume), 0.25f);
    EXPECT_EQ(store.GetInt(keys::RatingDone), 0);
    EXPECT_EQ(store.GetInt(keys::FirstCheck), 1);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(PreferencesTest, UnregisteredKeysAreRefusedWithALogLine) {
    Preferences prefs(dir);
    SettingsStore store(prefs);
    keys::Register(store);
    LogCapture log;
    // A read of an unknown key gives 0 and a write is dropped, one log line for each. Nothing may
    // reach the file, or a misspelled key would live on in it.
    EXPECT_EQ(store.GetInt("level"), 0);
    store.SetInt("level", 3);
    EXPECT_FALSE(prefs.HasKey("settings_level"));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(fs::exists(prefs.File()));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheGameStarts) {
    // Three ways to be unusable: JSON that breaks off, valid JSON that is not an object, and an
    // object whose value is a number where a text is required.
    const char* corrupt[] = {R"({"settings_current level": "4")", "[1, 2]", R"({"settings_current level": 4})"};
    for (const char* text : corrupt) {
        WriteFile(text);
        LogCapture log;
        Preferences prefs(dir);
        EXPECT_FALSE(prefs.HasKey("settings_current level")) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.lines[0].find("prefs.json.bad"), std::string::npos);
        // The copy must be the damaged text unchanged, and it takes this name in each round,
        // because older copies move on to numbered names.
        EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), text);
        // The damaged file is moved and not copied, so the next start does not meet it again.
        EXPECT_FALSE(fs::exists(dir / Preferences::FileName));

        prefs.SetString("settings_current level", "2");  // play goes on and saves afresh
        EXPECT_EQ(Preferences(dir).GetString("settings_current level"), "2");
        fs::remove(dir / Preferences::FileName);
    }
}

TEST_F(PreferencesTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    // The newest copy takes the plain name and the older ones move up by one. After three starts
    // "{third" is in .bad, "{second" in .bad.1 and "{first" in .bad.2.
    const std::string texts[] = {"{first", "{second", "{third"};
    for (const std::string& text : texts) {
        WriteFile(text);
        Preferences prefs(dir);
    }
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), "{third");
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad.1"), "{second");
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad.2"), "{first");
}

TEST_F(PreferencesTest, OnlyTheNewestDamagedCopiesAreKeptAndTheLogSaysWhichGoes) {
    // Two starts more than the limit, so that the oldest copy is dropped twice. The limit counts
    // the plain .bad and the numbers .1 to .9, which makes 10 copies and 12 starts.
    const int starts = Preferences::KeptDamagedCopies + 2;
    for (int n = 1; n <= starts; ++n) {
        WriteFile("{damaged " + std::to_string(n));
        LogCapture log;
        Preferences prefs(dir);
        ASSERT_EQ(log.lines.size(), 1u);
        // The first ten starts still find room. From the eleventh on a copy has to go, and the log
        // line must name it.
        const bool full = n > Preferences::KeptDamagedCopies;
        EXPECT_EQ(log.lines[0].find("dropped the oldest kept copy, prefs.json.bad.9") != std::string::npos, full)
            << log.lines[0];
    }
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), "{damaged 12");
    for (int k = 1; k < Preferences::KeptDamagedCopies; ++k) {
        // Copy k is k starts older than the newest: .bad.1 holds text 11 and .bad.9 holds text 3,
        // so texts 1 and 2 are the ones dropped.
        EXPECT_EQ(ReadFile(dir / ("prefs.json.bad." + std::to_string(k))), "{damaged " + std::to_string(starts - k));
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bad.10"));
}

TEST_F(PreferencesTest, AStartRemovesTheTemporaryFilesOfSavesThatWereCutShort) {
    // Makes a process number that belongs to nobody: the child exits at once and is waited for
    // below. Without the wait it would linger as a zombie and its number would still count as in
    // use.
    const pid_t gone = ::fork();
    // _exit ends the child without running exit handlers or flushing buffers inherited from the
    // test program, which would otherwise print twice.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The parent of the test program serves as the writer that is still running.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    // A leftover is recognised by the full form of its name: a leading dot, the file name, the
    // writer's process number and a running number, both in digits.
    const std::string stale[] = {".prefs.json.tmp." + dead + ".0", ".prefs.json.tmp." + dead + ".17"};
    // Each of these misses one condition: the writer is alive, the last part is no number, the
    // numbers are absent, the leading dot is missing, or the file belongs to another name.
    // Removing one of them could destroy a save in progress or somebody else's file.
    const std::string kept[] = {".prefs.json.tmp." + alive + ".3",  // a writer that is still running
                                ".prefs.json.tmp." + dead + ".x", ".prefs.json.tmp.", "prefs.json.tmp." + dead + ".1",
                                ".other.json.tmp." + dead + ".1",
                                // no process has such a number
                                ".prefs.json.tmp.9999999999999999999.1", ".prefs.json.tmp.+12.1"};
    for (const std::string& name : stale) std::ofstream(dir / name) << "{\"half";
    for (const std::string& name : kept) std::ofstream(dir / name) << "{}";
    {
        Preferences prefs(dir);
        prefs.SetString("settings_current level", "2");
    }
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(Preferences(dir).GetString("settings_current level"), "2");
}

TEST_F(PreferencesTest, AnOversizedFileIsKeptAsideUnread) {
    // The padding sits inside the braces, where JSON allows spaces, so the text is valid and its
    // size is the sole reason to refuse it.
    WriteFile("{\"settings_volume\": \"0.5\"" + std::string(Preferences::MaxFileBytes, ' ') + "}");
    LogCapture log;
    Preferences prefs(dir);
    EXPECT_FALSE(prefs.HasKey("settings_volume"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is larger than 256 KiB"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bad"));
}

TEST_F(PreferencesTest, CrashBeforeTheRenameLeavesThePreviousProgress) {
    {
        Preferences prefs(dir);
        prefs.SetString("settings_current level", "3");
    }
    // A write that died after filling its temporary file and before renaming it.
    std::ofstream(dir / "prefs.json.tmp-4242") << R"({"settings_current level": "4", "sett)";
    Preferences prefs(dir);
    // The half-written text is under a different name, so the start reads the last complete save
    // and level 3 stands.
    EXPECT_EQ(prefs.GetString("settings_current level"), "3");
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValueInMemoryWithALogLine) {
    // A plain file stands where the folder should be, so making the folder fails whatever rights
    // the user has.
    std::ofstream(dir / "not-a-folder") << "x";
    Preferences prefs(dir / "not-a-folder");  // the data folder cannot be made
    // Capture starts after the constructor, so the one line counted below comes from the failed
    // write.
    LogCapture log;
    // The result tells that the save failed, while the new value still counts for this run.
    EXPECT_FALSE(prefs.SetString("a", "2"));
    EXPECT_EQ(prefs.GetString("a"), "2");
    EXPECT_EQ(log.lines.size(), 1u);
}

// Two copies of the game on one folder, each opened before the other wrote: the file keeps
// what each did, and each takes in the other's at its next write.
struct Copy {
    // The store is built from prefs, and members are built in the order they are declared, so
    // prefs has to stay above store.
    explicit Copy(const fs::path& dir) : prefs(dir), store(prefs) { keys::Register(store); }
    Preferences prefs;
    SettingsStore store;
};

TEST_F(PreferencesTest, TwoCopiesOnOneFolderKeepEachOthersChanges) {
    WriteFile(R"({"settings_current level": "20", "settings_last level": "20"})");
    // Both copies read level 20 before either writes. From here on b's memory is out of date until
    // it merges.
    Copy a(dir), b(dir);
    {
        // The three changes are written together when this scope closes, so they are in the file
        // before b saves.
        const SettingsStore::Batch finish(a.store);
        a.store.SetInt(keys::LastLevel, 23);
        a.store.SetInt(keys::CurrentLevel, 23);
        keys::RecordSwipes(a.store, 22, 5);
    }
    // The volume is all that b changes. Writing back its whole memory would return both levels to
    // 20, so the save has to merge the file first.
    b.store.SetFloat(keys::Volume, 0.0f);
    EXPECT_EQ(b.store.GetInt(keys::LastLevel), 23) << "the writer took in the other copy's progress";
    // Now the other way round: a learns of the new volume through a write that has nothing to do
    // with it.
    a.store.SetBool(keys::Vibration, false);
    EXPECT_EQ(a.store.GetFloat(keys::Volume), 0.0f);

    Copy fresh(dir);
    EXPECT_EQ(fresh.store.GetInt(keys::LastLevel), 23);
    EXPECT_EQ(fresh.store.GetInt(keys::CurrentLevel), 23);
    EXPECT_EQ(keys::ReadBestSwipes(fresh.store, 22), 5);
    EXPECT_EQ(fresh.store.GetFloat(keys::Volume), 0.0f);
    EXPECT_FALSE(fresh.store.GetBool(keys::Vibration));
    // An older copy of the game reads every value as text, the stamps too.
    const auto doc = nlohmann::json::parse(ReadFile(dir / Preferences::FileName));
    for (const auto& [name, value] : doc.items()) EXPECT_TRUE(value.is_string()) << name;
}

TEST_F(PreferencesTest, AValueBothCopiesChangedFollowsItsRule) {
    struct Case {
        const char* key;
        std::int32_t first, second;  // the second copy writes last
        std::int32_t kept;
    };
    // The cases below keep a bare pointer into this string, so it has to outlive them.
    const std::string best = keys::BestSwipesKey(4);
    // The rule depends on the key. The last level keeps the higher number, so 10 then 8 leaves 10;
    // best swipes keep the lower, so 5 then 7 leaves 5. The current level and the game-over count
    // follow the later write, even downwards, as 3 then 0 leaves 0.
    const Case cases[] = {
        {keys::LastLevel, 10, 8, 10},         {keys::LastLevel, 8, 10, 10},
        {best.c_str(), 5, 7, 5},              {best.c_str(), 7, 5, 5},
        {keys::CurrentLevel, 10, 8, 8},       {keys::CurrentLevel, 8, 10, 10},
        {keys::GameOverCount, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.first) + " then " + std::to_string(c.second));
        fs::remove(dir / Preferences::FileName);
        Copy a(dir), b(dir);
        const bool record = std::string(c.key) == best;
        // The first copy writes, then the second, which has not seen that change and must settle
        // the conflict as it saves. Best swipes go through the record calls, the other keys
        // through the plain integer ones.
        if (record) a.store.SetRecord(c.key, c.first), b.store.SetRecord(c.key, c.second);
        else a.store.SetInt(c.key, c.first), b.store.SetInt(c.key, c.second);
        Copy fresh(dir);
        // -1 stands for a record that is absent, so a lost record shows up as a mismatch.
        EXPECT_EQ(record ? fresh.store.GetRecord(c.key).value_or(-1) : fresh.store.GetInt(c.key), c.kept);
    }
}

TEST_F(PreferencesTest, ThisCopyMayStillLowerWhatNoOtherCopyTouched) {
    Copy a(dir);
    a.store.SetInt(keys::LastLevel, 9);
    // Between copies the higher last level wins, but here 9 and 3 come from the same copy. The 9
    // in the file is its own earlier write, not a rival's, so 3 replaces it.
    a.store.SetInt(keys::LastLevel, 3);
    EXPECT_EQ(Copy(dir).store.GetInt(keys::LastLevel), 3);
}

TEST_F(PreferencesTest, AChangeOfAnOlderCopyWithoutStampsIsTakenIn) {
    Copy a(dir);
    a.store.SetFloat(keys::Volume, 0.5f);
    // An older copy reads the file, changes the volume, writes it back with the stamps as read.
    auto doc = nlohmann::json::parse(ReadFile(dir / Preferences::FileName));
    // The text changes while its stamp stays as it was, so a merge that compared stamps alone
    // would miss the edit and keep 0.5.
    doc["settings_volume"] = "0.25";
    WriteFile(doc.dump());
    // A write to another key is what makes this copy look at the file again.
    a.store.SetBool(keys::Vibration, false);
    EXPECT_EQ(a.store.GetFloat(keys::Volume), 0.25f);
    EXPECT_EQ(Copy(dir).store.GetFloat(keys::Volume), 0.25f);
}

TEST_F(PreferencesTest, RefreshTakesInAnotherCopysSaveWithoutAWriteOfItsOwn) {
    Copy a(dir), b(dir);
    a.store.SetInt(keys::LastLevel, 6);
    const std::string before = ReadFile(dir / Preferences::FileName);
    const Preferences::MergeResult taken = b.store.Refresh();
    // changed tells that values were taken in; ahead tells that this copy holds something the file
    // lacks. b has made no change of its own, so it has nothing to write and the file must stay
    // the same to the byte.
    EXPECT_TRUE(taken.changed);
    EXPECT_FALSE(taken.ahead);
    EXPECT_EQ(b.store.GetInt(keys::LastLevel), 6);
    EXPECT_EQ(ReadFile(dir / Preferences::FileName), before);
}

// A browser tab that had not heard of another's save copies its older file over the newer
// one: its old stamps and its lower progress lose, and the newer copy writes its values back.
TEST_F(PreferencesTest, AStaleFileWrittenOverANewerOneUndoesNothing) {
    Copy a(dir);
    a.store.SetFloat(keys::Volume, 0.5f);
    // This text holds the volume 0.5 and neither the later level nor the swipe record.
    const std::string stale = ReadFile(dir / Preferences::FileName);
    a.store.SetFloat(keys::Volume, 0.0f);
    a.store.SetInt(keys::LastLevel, 5);
    keys::RecordSwipes(a.store, 4, 3);
    WriteFile(stale);
    const Preferences::MergeResult merged = a.store.Refresh();
    // Memory is newer than the file on all three values, so the refresh keeps them and reports
    // that this copy is ahead.
    EXPECT_TRUE(merged.ahead);
    EXPECT_EQ(a.store.GetFloat(keys::Volume), 0.0f);
    EXPECT_EQ(a.store.GetInt(keys::LastLevel), 5);
    // A new copy sees only the file, so the checks below prove that the refresh also wrote the
    // values back.
    Copy fresh(dir);
    EXPECT_EQ(fresh.store.GetFloat(keys::Volume), 0.0f);
    EXPECT_EQ(fresh.store.GetInt(keys::LastLevel), 5);
    EXPECT_EQ(keys::ReadBestSwipes(fresh.store, 4), 3);
}

// At namespace level because the hook below captures nothing and still has to reach the counter.
int writes = 0;

TEST_F(PreferencesTest, ABatchIsOneWriteAndAnEmptyOneNone) {
    Copy a(dir);
    writes = 0;
    SetAfterWriteHook([](const fs::path&) { ++writes; });
    {
        // Changes made while a batch is open wait for its end. Batches nest, so the inner one
        // closing writes nothing and the outer one makes the single save for all three values.
        const SettingsStore::Batch finish(a.store);
        a.store.SetInt(keys::LastLevel, 2);
        {
            const SettingsStore::Batch inner(a.store);
            a.store.SetInt(keys::CurrentLevel, 2);
        }
        EXPECT_EQ(writes, 0) << "an inner batch waits for the outer one";
        keys::RecordSwipes(a.store, 1, 3);
        // Waiting concerns the file alone; memory is changed at once, so code inside a batch can
        // read what it has just set.
        EXPECT_EQ(a.store.GetInt(keys::LastLevel), 2) << "reads see the batch's changes at once";
    }
    EXPECT_EQ(writes, 1);
    { const SettingsStore::Batch nothing(a.store); }
    // A batch in which nothing changed must not touch the file.
    EXPECT_EQ(writes, 1);
    // The hook is not tied to a store or a folder, so it is removed here to keep it from running
    // on the writes of later tests.
    SetAfterWriteHook(nullptr);
    Copy fresh(dir);
    EXPECT_EQ(fresh.store.GetInt(keys::CurrentLevel), 2);
    EXPECT_EQ(keys::ReadBestSwipes(fresh.store, 1), 3);
}

TEST(PreferencesDataDir, FollowsXdgDataHomeUnlessUnsetOrEmpty) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old value after the
    // setenv calls below.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/p", 1);
    const std::string home = std::getenv("HOME");

    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(Preferences::DefaultDataDir(), fs::path("/data/x/railslide"));
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset, as the XDG rules ask; taken literally it would give the
    // path /railslide.
    EXPECT_EQ(Preferences::DefaultDataDir(), fs::path(home) / ".local/share/railslide");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::DefaultDataDir(), fs::path(home) / ".local/share/railslide");

    // With HOME unset, empty or relative, the account's home as the system has it, and never
    // the working folder.
    const passwd* account = ::getpwuid(::getuid());
    // An account without an entry or a home gives an empty path here, and then the expected folder
    // below is empty too, not a relative one.
    const fs::path accountHome = account && account->pw_dir ? account->pw_dir : "";
    const fs::path expected = accountHome.is_absolute() ? accountHome / ".local/share/railslide" : fs::path();
    ::unsetenv("HOME");
    EXPECT_EQ(Preferences::DefaultDataDir(), expected);
    for (const char* value : {"", "relative/home"}) {
        ::setenv("HOME", value, 1);
        EXPECT_EQ(Preferences::DefaultDataDir(), expected) << value;
    }

    ::setenv("HOME", home.c_str(), 1);
    // If the variable was unset at the start, the unsetenv above has already put it back that way.
    if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace railslide::platform
