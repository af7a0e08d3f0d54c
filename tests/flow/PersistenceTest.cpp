/*
 * Plays levels, closes and reopens the game on the same data folder, and checks which level comes
 * up and what the preferences file holds. Relaunch is the turning point of each test: whatever is
 * expected after it must have come from disk. Two tests plant damaged files in the folder first,
 * one beside the real file and one in its place.
 */
#include <filesystem>

#include "FlowFixture.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace fs = std::filesystem;

namespace {

struct Persistence : FlowFixture {
    fs::path File() const { return data.path / Preferences::FileName; }
};

TEST_F(Persistence, ProgressSurvivesARestart) {
    AddSolvedLevels(2);
    AddWaitingLevel();
    StartGame();
    EXPECT_EQ(LoadedLevel(), 1);
    FinishLevels(2);
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 3);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 3);
    EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 2);
    const std::string text = TempFolder::Read(File());
    // The keys are spelled out here, space and hyphen included, and the numbers stand in quotes. A
    // change to either would leave existing files unread, even if a restart within one build still
    // worked.
    EXPECT_NE(text.find(R"("settings_current level": "3")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("settings_gameover-count": "2")"), std::string::npos) << text;
}

TEST_F(Persistence, ACrashBeforeTheRenameLeavesThePreviousProgress) {
    AddSolvedLevels(1);
    AddWaitingLevel();
    AddSolvedLevels(1);
    AddWaitingLevel();
    StartGame();
    FinishLevel();
    // The next write died after filling its temporary file and before renaming it.
    data.Write(".prefs.json.tmp.4242.0", R"({"settings_current level": "3", "settings_last l)");
    Relaunch();
    // The leftover claims level 3 while the real file says 2, so loading 2 shows that the leftover
    // was not read.
    EXPECT_EQ(LoadedLevel(), 2);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 2);
    Store(SettingsKeys::CurrentLevel, 3);
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 3);
    // Nothing is stored by the test between these launches, so the step from 3 to 4 comes from a
    // write the game made itself.
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 4) << "the leftover does not stop later writes";
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 4);
}

TEST_F(Persistence, ACorruptFileIsKeptAsideAndTheGameStarts) {
    AddSolvedLevels(1);
    AddWaitingLevel();
    const std::string torn = R"({"settings_current level": "3", "settings_last l)";
    data.Write(Preferences::FileName, torn);
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 1);
    EXPECT_EQ(TempFolder::Read(data.path / "prefs.json.bad"), torn);
    int lines = 0;
    // Each matching line adds one, so the sum shows that the damage is reported once and not
    // repeated.
    for (const std::string& line : log.lines) lines += line.find("prefs.json.bad") != std::string::npos;
    EXPECT_EQ(lines, 1);

    FinishLevel();
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 2) << "play goes on into a fresh file";
    EXPECT_EQ(TempFolder::Read(data.path / "prefs.json.bad"), torn);
}

}  // namespace
