/*
 * Runs the built game headless, one process per script, and checks the JSON states it prints and
 * the lines it logs for daily and endless levels. RunGame writes the script and starts the
 * program, States parses the output, and the expected boards and counts are worked out in this
 * process with the same level makers and solver. Runs that share a data folder within a test carry
 * progress from one to the next, so their order matters. The number of states is asserted before
 * they are indexed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/CalendarDate.h"
#include "grid/DailyLevel.h"
#include "grid/LevelSolver.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using railslide::CalendarDate;
using railslide::DailyLevel;
using railslide::EndlessLevel;
using railslide::Level;
using railslide::LevelSolver;

// `data` is apart from `folder` so that several runs can share one progress while each overwrites
// script.txt and stderr.txt. Paths are put in single quotes to survive spaces in the shell;
// `arguments` goes in as it is, so a caller quotes its own paths. The fixed seed keeps runs
// repeatable.
railslide::testing::ShellRun RunGame(const fs::path& data, const std::string& arguments, const std::string& script,
                                 const fs::path& folder) {
    const fs::path file = folder / "script.txt";
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // the program is started to read it.
    std::ofstream(file) << script;
    return railslide::testing::RunShell(std::string("'") + RAILSLIDE_PROGRAM + "' --headless --seed 5 --data-dir '" +
                                            data.string() + "' " + arguments + " --script '" + file.string() + "'",
                                        folder / "stderr.txt");
}

// Expects one JSON value per line. With exceptions turned off, a line that does not parse becomes
// a discarded value instead of throwing, and it still counts towards the size that the tests
// assert.
std::vector<nlohmann::json> States(const std::string& out) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line, nullptr, false));
    return states;
}

// The keys that play the level's fewest swipes, each given time to slide.
std::string Answer(const Level& level) {
    const railslide::SolveResult solved = LevelSolver::Solve(level);
    // An EXPECT and not an ASSERT, because the fatal macros return without a value and so only
    // compile in functions returning void. A failure is recorded and the script is still built
    // from whatever swipes there are.
    EXPECT_EQ(solved.outcome, railslide::SolveResult::Outcome::Solved);
    std::string keys;
    for (const railslide::Index2 swipe : solved.swipes) keys += "key " + std::string(LevelSolver::DirectionName(swipe)) + "\nframes 20\n";
    return keys;
}

// Takes the shuffled start, column by column, since that is what the board holds in a state
// printed before the first swipe.
nlohmann::json Cells(const Level& level) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& column : level.itemsShuffled) cells.push_back(column.ints);
    return cells;
}

// Builds a script that prints exactly two states: the level as opened, before its panel is tapped
// away, and the finished level once the next-level button shows. Sharing comes after the second
// state, so its effect is seen only in the log. The date is dereferenced unchecked and must be a
// valid one.
std::string PlayDaily(const char* date) {
    const auto made = DailyLevel::Make(*CalendarDate::Parse(date));
    EXPECT_TRUE(made) << date;
    return "wait-until dailyButton\ntap dailyButton\nwait-until menuPanel\nstate\ntap menuPanel\nframes 10\n" +
           (made ? Answer(made->level) : std::string()) + "wait-until nextLevelButton 20\nstate\ntap shareButton\n";
}

// Plays three days over one data folder, leaving out the 6th, and then opens that missed day from
// the list of days.
TEST(DailyProgram, FinishesOnConsecutiveDaysMakeAStreakThatASkippedDayEnds) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    struct Day {
        const char* date;
        int current;
        int longest;
    };
    // The pairs are the streak after each finish: the 4th gives 1, the 5th follows it and gives 2,
    // and the 7th starts again at 1 while the longest stays 2.
    for (const Day day : {Day{"2027-01-04", 1, 1}, Day{"2027-01-05", 2, 2}, Day{"2027-01-07", 1, 2}}) {
        const auto run = RunGame(data, std::string("--date ") + day.date, PlayDaily(day.date), folder.path);
        ASSERT_EQ(run.status, 0) << day.date << ": " << run.err;
        const auto states = States(run.out);
        ASSERT_EQ(states.size(), 2u) << run.out;
        EXPECT_EQ(states[0]["mode"], "daily");
        EXPECT_EQ(states[0]["date"], day.date);
        EXPECT_EQ(states[0]["endless"], nullptr);
        const auto made = DailyLevel::Make(*CalendarDate::Parse(day.date));
        EXPECT_EQ(states[0]["cells"], Cells(made->level));
        EXPECT_EQ(states[0]["fewest"], made->fewest);
        EXPECT_EQ(states[1]["complete"], true);
        // The streak is printed as a pair, the current one first and the longest second.
        EXPECT_EQ(states[1]["streak"], nlohmann::json::array({day.current, day.longest})) << day.date;
        EXPECT_TRUE(std::find(states[1]["active"].begin(), states[1]["active"].end(), "levelCompleteStreakText") !=
                    states[1]["active"].end());
        // The pack's own progress is not the daily level's.
        EXPECT_EQ(states[1]["settings"]["last level"], 1);
        EXPECT_EQ(states[1]["settings"]["current level"], 1);

        const std::string share = "Share: Railslide daily " + std::string(day.date) + ": " + std::to_string(made->fewest) +
                                  " swipes (fewest " + std::to_string(made->fewest) + "), streak " +
                                  std::to_string(day.current) + " https://";
        EXPECT_NE(run.err.find(share), std::string::npos) << run.err;
        // Cuts out the shared line alone, from its label to the line break. The check below must
        // not see the rest of the log, only that the shared text gives away no direction of the
        // solution.
        const std::string line = run.err.substr(run.err.find("Share: "), run.err.find('\n', run.err.find("Share: ")) - run.err.find("Share: "));
        for (const char* move : {"left", "right", "up", "down"}) EXPECT_EQ(line.find(move), std::string::npos) << line;
    }

    // A missed day played late is kept, but it neither counts nor breaks the run.
    const auto late = RunGame(data, "--date 2027-01-07",
                          "wait-until dailyDaysButton\ntap dailyDaysButton\nwait-until day 2\nstate\ntap day 2\n"
                          "wait-until menuPanel\nstate\n",
                          folder.path);
    ASSERT_EQ(late.status, 0) << late.err;
    const auto states = States(late.out);
    ASSERT_EQ(states.size(), 2u) << late.out;
    // Taken on the page of days, before the missed one is opened: the streak is still what the
    // finish on the 7th left.
    EXPECT_EQ(states[0]["streak"], nlohmann::json::array({1, 2}));
    // Seven entries must be open to a tap, not just today's.
    for (int day = 1; day <= 7; ++day) {
        const std::string name = "day " + std::to_string(day);
        EXPECT_TRUE(std::find(states[0]["tappable"].begin(), states[0]["tappable"].end(), name) != states[0]["tappable"].end()) << name;
    }
    EXPECT_EQ(states[1]["mode"], "daily");
    // With today the 7th, "day 2" opens the 6th: the entries count back from today and are not
    // days of the month.
    EXPECT_EQ(states[1]["date"], "2027-01-06");
}

// Two runs over one data folder: the first finishes endless level 1 and moves on to level 2, and
// the second must find level 2 waiting.
TEST(DailyProgram, EndlessOpensTheLevelReachedAndFinishingOpensTheNext) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    const auto first = EndlessLevel::Make(1);
    const auto second = EndlessLevel::Make(2);
    // Both levels are dereferenced below, the first one already while the script is being built,
    // so a failed make has to stop the test here.
    ASSERT_TRUE(first && second);
    const auto run = RunGame(data, "",
                         "wait-until endlessButton\ntap endlessButton\nwait-until menuPanel\nstate\ntap menuPanel\n"
                         "frames 10\nstate\n" + Answer(first->level) +
                             "wait-until nextLevelButton 20\ntap nextLevelButton\nwait-until menuPanel\nstate\n",
                         folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = States(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    // An endless level is not skipped: its SKIP is not offered, while undo and the hint are.
    const auto& playing = states[1]["active"];
    EXPECT_EQ(std::find(playing.begin(), playing.end(), "skipButton"), playing.end());
    EXPECT_NE(std::find(playing.begin(), playing.end(), "nextMoveButton"), playing.end());
    // Drops the state taken during play, so that index 0 is the first level and index 1 the
    // second. `playing` refers into the erased element and must not be used after this line.
    states.erase(states.begin() + 1);
    EXPECT_EQ(states[0]["mode"], "endless");
    EXPECT_EQ(states[0]["endless"], 1);
    EXPECT_EQ(states[0]["cells"], Cells(first->level));
    EXPECT_EQ(states[1]["endless"], 2);
    EXPECT_EQ(states[1]["cells"], Cells(second->level));
    EXPECT_EQ(states[1]["fewest"], second->fewest);
    // Finishing an endless level leaves the pack's own progress at its first level.
    EXPECT_EQ(states[1]["settings"]["last level"], 1);

    // The next run opens the level reached, and the pack's buttons play the pack again.
    const auto again = RunGame(data, "", "wait-until endlessButton\ntap endlessButton\nwait-until menuPanel\nstate\n"
                                     "tap menuPanel\nwait-until menuButton\ntap menuButton\nwait-until playButton\n"
                                     "tap playButton\nwait-until level 1\ntap level 1\nwait-until menuPanel\nstate\n",
                           folder.path);
    ASSERT_EQ(again.status, 0) << again.err;
    states = States(again.out);
    ASSERT_EQ(states.size(), 2u) << again.out;
    EXPECT_EQ(states[0]["endless"], 2);
    EXPECT_EQ(states[1]["mode"], "pack");
    // The endless number is null again once a pack level is opened, though the same run had just
    // shown endless level 2.
    EXPECT_EQ(states[1]["endless"], nullptr);
    EXPECT_EQ(states[1]["level"], 1);
}

}  // namespace

namespace {

// The three states are the page open, the page after Escape, and the level that Enter opened from
// the page.
TEST(DailyProgram, EscapeClosesTheDailyPageAndEnterPlaysToday) {
    railslide::testing::TempFolder folder;
    const auto run = RunGame(folder.path / "data", "--date 2027-01-04",
                             "wait-until dailyDaysButton\ntap dailyDaysButton\nwait-until closeDailyButton\nstate\n"
                             "key escape\nframes 5\nstate\ntap dailyDaysButton\nwait-until day 1\nkey enter\n"
                             "wait-until menuPanel\nstate\n",
                             folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    // The state is const here, and indexing a const JSON object by a key it lacks is undefined, so
    // "active" has to be present in each state passed in.
    const auto shown = [](const nlohmann::json& state, const char* name) {
        return std::find(state["active"].begin(), state["active"].end(), name) != state["active"].end();
    };
    EXPECT_TRUE(shown(states[0], "dailyPanel"));
    EXPECT_FALSE(shown(states[1], "dailyPanel"));
    // Escape closes just the page: the program goes on in the menu, and the same button opens the
    // page again.
    EXPECT_EQ(states[1]["scene"], "Menu");
    EXPECT_EQ(states[2]["mode"], "daily");
    EXPECT_EQ(states[2]["date"], "2027-01-04");
}

}  // namespace

namespace {

// Covers the modes seen without starting a level: the editor reports "designer", and a plain start
// reports "pack" with no date, no endless number and a streak of zeros.
TEST(DailyProgram, TheStateNamesTheModeOfEveryScene) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    auto run = RunGame(data, "--edit '" + (folder.path / "drawing.json").string() + "'", "frames 5\nstate\n", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    auto states = States(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(states[0]["mode"], "designer");
    run = RunGame(data, "", "frames 5\nstate\n", folder.path);
    states = States(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    EXPECT_EQ(states[0]["mode"], "pack");
    EXPECT_EQ(states[0]["date"], nullptr);
    EXPECT_EQ(states[0]["streak"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(states[0]["endless"], nullptr);
}

}  // namespace

namespace {

// A day past the shipped ones is made while the menu goes on stepping frames, says so on its
// button, and is the level the one-shot maker gives; back gives it up.
TEST(DailyProgram, ADayPastTheShippedOnesIsMadeWithoutBlocking) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    // A Saturday whose level is the generator's tenth draw: many frames of searching.
    const char* date = "2037-01-10";
    // The test rests on this date having no shipped level. With one, there would be nothing to
    // make and the "making" state below would not appear.
    ASSERT_FALSE(DailyLevel::Shipped(*CalendarDate::Parse(date)));
    const auto run = RunGame(data, std::string("--date ") + date,
                             "wait-until dailyButton\ntap dailyButton\nframes 5\nstate\n"
                             "wait-until menuPanel 120\nstate\n",
                             folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = States(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    // Five frames after the tap the search is still going: the scene is the menu, "making" names
    // the day, and the other daily button can still be tapped.
    EXPECT_EQ(states[0]["scene"], "Menu");
    EXPECT_EQ(states[0]["making"], date);
    EXPECT_NE(std::find(states[0]["tappable"].begin(), states[0]["tappable"].end(), "dailyDaysButton"),
              states[0]["tappable"].end());
    // Makes the same day in one go in this process; the level built up over many frames must match
    // it in cells and in fewest swipes.
    const auto made = DailyLevel::Fresh(*CalendarDate::Parse(date));
    ASSERT_TRUE(made);
    EXPECT_EQ(states[1]["mode"], "daily");
    EXPECT_EQ(states[1]["date"], date);
    EXPECT_EQ(states[1]["making"], nullptr);
    EXPECT_EQ(states[1]["cells"], Cells(made->level));
    EXPECT_EQ(states[1]["fewest"], made->fewest);
    EXPECT_NE(run.err.find("Making the daily level of 2037-01-10"), std::string::npos) << run.err;

    // Escape comes while the search is running. The 200 frames after it give an unstopped search
    // time to open its level, so still being in the menu shows that it was given up.
    const auto back = RunGame(data, std::string("--date ") + date,
                              "wait-until dailyButton\ntap dailyButton\nframes 5\nkey escape\nframes 200\nstate\n", folder.path);
    ASSERT_EQ(back.status, 0) << back.err;
    const auto after = States(back.out);
    ASSERT_EQ(after.size(), 1u) << back.out;
    EXPECT_EQ(after[0]["scene"], "Menu");
    EXPECT_EQ(after[0]["making"], nullptr);
    EXPECT_EQ(after[0]["mode"], "pack");
    EXPECT_NE(back.err.find("Stopped making the level"), std::string::npos) << back.err;
}

}  // namespace
