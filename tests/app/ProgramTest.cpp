/*
 * Starts the built program as a separate process and judges it by its exit status, its output, its
 * error stream and the files it leaves. Most tests write a script of commands, run it headless and
 * read back one line of JSON for each state command, so the expected values are indexed by the
 * order of those commands. Each test has a temporary folder of its own for the data, the script
 * and the captured errors. Bad input and bad scripts are expected to end with status 2 and a
 * reason.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using ProgramRun = railslide::testing::ShellRun;

// Runs the built program headless with a script, as a player's automation would.
// `launcher` goes before the program on the shell's command line (a change of folder, env).
// `scriptPath`, when given, is used as it is instead of a file holding `script`.
ProgramRun RunProgram(const std::string& arguments, const std::string& script, const fs::path& folder,
                      const std::string& launcher = "", const fs::path& scriptPath = {}) {
    // The script goes to the same name in the test's folder on each call, and that name,
    // script.txt, is what the expected messages quote before the line number.
    const fs::path scriptFile = scriptPath.empty() ? folder / "script.txt" : scriptPath;
    // The stream is a temporary that closes at the end of the statement, so the whole script is on
    // disk before the program starts.
    if (scriptPath.empty()) std::ofstream(scriptFile) << script;
    // The launcher is joined directly to the quoted program path, so it has to bring its own
    // trailing space.
    return railslide::testing::RunShell(
        launcher + "'" + RAILSLIDE_PROGRAM + "' " + arguments + " --script '" + scriptFile.string() + "'",
        folder / "stderr.txt");
}

// The fixed seed makes runs repeatable. The path is quoted for the shell, as the result is pasted
// into a command line.
std::string Headless(const fs::path& data) { return "--headless --seed 5 --data-dir '" + data.string() + "'"; }

TEST(Program, RefusesBadInputWithStatusTwoAndAReason) {
    railslide::testing::TempFolder folder;
    struct Case {
        std::string arguments;
        std::string script;
        std::string reason;
    };
    const fs::path missing = folder.path / "nowhere" / "database.json";
    // Gold on a plain tile: the game cannot play the level, so it will not start with it.
    const fs::path unplayable = folder.Write("pack/level_001.json", R"({"isLevelCorrect": true, "needUpdateShuffle": false,
        "size": {"x": 3, "y": 3}, "items": [{"ints": [1, 1, 1]}, {"ints": [2, 2, 2]}, {"ints": [0, 1, 1]}],
        "itemsShuffled": [{"ints": [1, 1, 1]}, {"ints": [2, 2, 2]}, {"ints": [0, 1, 1]}],
        "extraProps": [{"ints": [0, 1, 0]}, {"ints": [0, 0, 0]}, {"ints": [0, 0, 0]}],
        "start": {"x": 1, "y": 0}, "finish": {"x": 1, "y": 2}, "errorString": ""})");
    // The database names the level file relative to its own folder. In that level start and finish
    // both lie in column 1, while the single non-zero entry of extraProps is at index 1 of column
    // 0, which the refusal reports as (0, 1).
    const fs::path pack = folder.Write("pack/database.json", R"({"database": [{"number": 1, "level": "level_001.json"}]})");
    const Case cases[] = {
        {"--headless --fly", "", "unknown option '--fly'"},
        {Headless(folder.path / "data"), "frames 1\njump\n", "script.txt:2: unknown command 'jump'"},
        {Headless(folder.path / "data") + " --levels '" + missing.string() + "'", "", missing.string()},
        {Headless(folder.path / "data") + " --levels '" + pack.string() + "'", "",
         "railslide: " + unplayable.string() + ": cannot be played: gold without road at (0, 1)\n"},
        {Headless(folder.path / "data"), "frames 2\ntap noSuchButton\n",
         "script.txt:2: no active interface element named 'noSuchButton'"},
        {Headless(folder.path / "data"), "screenshot x.png\n", "screenshots need the window runtime"},
        {Headless(folder.path / "data"), "frames 1\nwait 40000000\n", "script.txt:2: wait takes a number of seconds"},
        {Headless(folder.path / "data"), "frames 1\n\nkey f1\n", "script.txt:3: key takes left, right, up, down"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments, c.script, folder.path);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // Hands the folder itself over as the script. Opening a folder for reading can succeed on
    // Linux and fail only at the first read, so this case needs its own message.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"), "", folder.path, "", folder.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot read the script " + folder.path.string() + ": it is a folder"), std::string::npos)
        << run.err;
}

// A FIFO with no writer would hang a blocking open for ever, a device would be read without
// end. The start says so in one line and plays from the defaults; a script is refused.
TEST(Program, SpecialFilesAreRefusedInOneLineWithoutHanging) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    const fs::path prefs = data / "prefs.json";
    struct Case {
        const char* what;
        const char* problem;
    };
    for (const Case c : {Case{"fifo", "is a FIFO, not a regular file"}, Case{"device", "is a character device, not a regular file"}}) {
        // Clears away the special file of the previous round, since mkfifo and create_symlink both
        // fail on a name that exists. Removing the link to /dev/zero leaves the device alone.
        fs::remove_all(data);
        fs::create_directories(data);
        if (std::string(c.what) == "fifo") ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
        else fs::create_symlink("/dev/zero", prefs);
        // The time limit only ends a run that hangs; it is not a measure of speed.
        const ProgramRun run = RunProgram(Headless(data), "frames 2\nstate\n", folder.path, "timeout 20 ");
        // The timeout command ends a hung run with status 124, so a status of 0 also shows that
        // the program finished by itself.
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        const std::string line = prefs.string() + " " + c.problem + "; started from the defaults\n";
        // Searching backwards from position 0 can match only there, so this asks whether the error
        // output begins with the line.
        EXPECT_EQ(run.err.rfind(line, 0), 0u) << c.what << ": " << run.err;
        // The first mention of the path sits at position 0; a search from 1 finds any second
        // mention.
        EXPECT_EQ(run.err.find(prefs.string(), 1), std::string::npos) << "one line only: " << run.err;
        EXPECT_NE(run.out.find("\"current level\":1"), std::string::npos) << run.out;
    }
    // The data folder still holds the prefs.json linked to the device. As the error text must
    // equal the script's refusal exactly, the script has to be turned down before any complaint
    // about the prefs is printed.
    const ProgramRun script = RunProgram(Headless(data), "", folder.path, "timeout 20 ", "/dev/zero");
    EXPECT_EQ(script.status, 2);
    EXPECT_EQ(script.err, "railslide: cannot read the script /dev/zero: it is a character device, not a regular file\n");
}

// Progress taken from one data folder to another as a code, with no window and no display.
TEST(Program, ExportsProgressAsACodeAndImportsItByTheMergeRules) {
    railslide::testing::TempFolder folder;
    // Holds best counts for levels 1, 2 and 6, which is where the "3 best counts" in the import's
    // message comes from. The last level, 7, differs from the current one, 6, so mixing the two up
    // would show.
    folder.Write("a/prefs.json", R"({"settings_last level": "7", "settings_current level": "6",
        "settings_best-swipes-1": "3", "settings_best-swipes-2": "4", "settings_best-swipes-6": "9",
        "skins_character": "Cart1"})");
    // Runs the program on a named data folder with both display variables removed and without
    // --headless, so the progress options have to work before any window is needed.
    const auto run = [&](const std::string& data, const std::string& arguments) {
        return railslide::testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY '" RAILSLIDE_PROGRAM "' --data-dir '" +
                                                (folder.path / data).string() + "' " + arguments,
                                            folder.path / "stderr.txt");
    };
    const ProgramRun exported = run("a", "--export-progress");
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string code = exported.out.substr(0, exported.out.find('\n'));
    // Comparing the whole output with the first line plus a newline shows that nothing but the
    // code is printed, so it can be piped or copied as it is.
    EXPECT_EQ(exported.out, code + "\n");
    ASSERT_FALSE(code.empty());

    // Folder b does not exist yet; the import has to create it.
    const ProgramRun imported = run("b", "--import-progress " + code);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Added levels up to 7, 3 best counts and the skins\n");
    const auto prefs = nlohmann::json::parse(railslide::testing::TempFolder::Read(folder.path / "b/prefs.json"));
    EXPECT_EQ(prefs["settings_last level"], "7");
    EXPECT_EQ(prefs["settings_current level"], "6");
    EXPECT_EQ(prefs["settings_best-swipes-6"], "9");
    EXPECT_EQ(prefs["skins_character"], "Cart1");
    // Importing the same code twice must be harmless: the second run finds nothing better than
    // what is stored and says so.
    EXPECT_EQ(run("b", "--import-progress " + code).out, "The code adds nothing new\n");

    const std::string before = railslide::testing::TempFolder::Read(folder.path / "b/prefs.json");
    std::string damaged = code;
    // Picks '8' when the middle letter is '7' and '7' otherwise, so exactly one letter differs.
    // The code keeps its length, which means the damage has to be noticed from the content.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == '7' ? '8' : '7';
    const ProgramRun refused = run("b", "--import-progress " + damaged);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("railslide: The code is damaged: a letter is wrong or missing; nothing was changed\n"),
              std::string::npos) << refused.err;
    EXPECT_EQ(railslide::testing::TempFolder::Read(folder.path / "b/prefs.json"), before);
    // Either option works alone in this test; together they are refused although the code itself
    // is good.
    EXPECT_EQ(run("b", "--export-progress --import-progress " + code).status, 2);
}

TEST(Program, StateIsOneLineOfJsonPerCommand) {
    railslide::testing::TempFolder folder;
    const ProgramRun run = RunProgram(Headless(folder.path / "data"), "frames 3\nstate\nstate\n", folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a broken line gives a discarded value, so the test can print
        // the line itself when it fails.
        const auto state = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(state.is_discarded()) << line;
        // Tools that read the state rely on these keys being there, even on the menu, where this
        // script stays and no level is being played.
        for (const char* key : {"scene", "level", "size", "cells", "gap", "input", "complete", "gold", "moves",
                                "fewest", "hint", "guide", "cart", "settings", "active"}) {
            EXPECT_TRUE(state.contains(key)) << key;
        }
        EXPECT_EQ(state["settings"].size(), 8u);
        ++count;
    }
    // The script has three commands but two state lines: frames prints nothing to standard output.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(run.err.find("is not installed"), std::string::npos) << "every service is wired: " << run.err;
}

// Parses each output line, keeping the order of the state commands. A line that is not JSON stays
// in the list as a discarded value instead of throwing. Check the size before indexing, because a
// script that stops early gives fewer entries.
std::vector<nlohmann::json> StateLines(const std::string& out) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line, nullptr, false));
    return states;
}

TEST(Program, KeysAndTheUndoButtonTakeSwipesBack) {
    railslide::testing::TempFolder folder;
    // The four states are the fresh level, the board after two swipes, the board after key z and
    // the board after the undo button. The move count therefore runs 0, 2, 1, 0, each way of
    // undoing taking back one swipe.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"),
                                      "frames 30\ntap playButton\nwait 1\ntap level 1\nwait 1.5\ntap menuPanel\n"
                                      "frames 30\nstate\nswipe left\nframes 20\nswipe down\nframes 20\nstate\n"
                                      "key z\nframes 20\nstate\ntap undoButton\nframes 20\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 4u) << run.out;
    EXPECT_EQ(states[0]["moves"], 0);
    EXPECT_EQ(states[0]["fewest"], 3);
    EXPECT_EQ(states[0]["hint"], nullptr);
    EXPECT_EQ(states[0]["guide"], true) << "level 1 of a fresh start";
    EXPECT_EQ(states[1]["moves"], 2);
    EXPECT_EQ(states[1]["guide"], false);
    // The guide depends on more than the move count: states 0 and 3 both have 0 moves, yet it
    // shows in the first alone.
    EXPECT_EQ(states[3]["guide"], false) << "undone back to the start, the guide stays away";
    EXPECT_EQ(states[2]["moves"], 1);
    EXPECT_EQ(states[3]["moves"], 0);
    // A count back at 0 would not prove the tiles went back, so the cells and the gap are compared
    // with the start as well.
    EXPECT_EQ(states[3]["cells"], states[0]["cells"]);
    EXPECT_EQ(states[3]["gap"], states[0]["gap"]);
}

// Tells whether the state lists the element as active, by its full name. Active means shown, not
// pressable: an element can be in this list while a fade still holds input back.
bool Shows(const nlohmann::json& state, const char* element) {
    const auto& active = state["active"];
    return std::find(active.begin(), active.end(), element) != active.end();
}

// The whole round by keyboard, as a headless script presses the keys: each state line is the
// effect of the keys before it.
TEST(Program, KeysPlayTheGameFromTheMenuToTheQuitQuestion) {
    railslide::testing::TempFolder folder;
    // The same keys do different things depending on what is on top: Enter presses PLAY, opens the
    // level, moves on to the next one and confirms the quit question. The waits after a change of
    // scene let the fade finish, since keys pressed during it are dropped.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"),
                                      "frames 30\n"
                                      "key enter\nwait 1\nstate\n"          // PLAY: the level page
                                      "key escape\nwait 1\nstate\n"         // back to the main page
                                      "key space\nwait 1\nkey enter\nwait 1.5\nstate\n"  // level 1
                                      "key space\nframes 5\nkey a\nframes 20\nstate\n"   // tap to play, a slide
                                      "key r\nframes 30\nstate\n"           // reloaded
                                      "key enter\nkey left\nframes 20\nkey down\nframes 20\nkey d\nframes 20\n"
                                      "state\n"                             // solved by keys
                                      "wait 4\nkey enter\nframes 30\nstate\n"  // next level
                                      "key back\nwait 1.5\nstate\n"         // the menu
                                      "key escape\nframes 2\nstate\n"       // asked
                                      "key escape\nframes 2\nstate\n"       // no
                                      "key escape\nframes 2\nkey enter\nframes 2\nstate\n",  // yes: it ends
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = StateLines(run.out);
    // The script holds eleven state commands and ten lines are expected, because the game ends on
    // the Enter before the last one.
    ASSERT_EQ(s.size(), 10u) << run.out;
    EXPECT_TRUE(Shows(s[0], "levelsPanel"));
    EXPECT_FALSE(Shows(s[1], "levelsPanel"));
    EXPECT_TRUE(Shows(s[1], "playButton"));
    EXPECT_EQ(s[2]["scene"], "Game");
    EXPECT_EQ(s[2]["level"], 1);
    EXPECT_TRUE(Shows(s[2], "menuPanel"));
    EXPECT_FALSE(Shows(s[3], "menuPanel"));
    EXPECT_EQ(s[3]["moves"], 1);
    EXPECT_EQ(s[4]["moves"], 0);
    // Reloading must bring back the same shuffled board, not a new shuffle.
    EXPECT_EQ(s[4]["cells"], s[2]["cells"]);
    EXPECT_TRUE(Shows(s[4], "menuPanel"));
    // The three slides mix arrow keys with a letter: left, down and d, which slides right. They
    // are the same three directions that solve level 1 by swipes elsewhere in these tests.
    EXPECT_EQ(s[5]["moves"], 3);
    EXPECT_EQ(s[5]["complete"], true);
    EXPECT_EQ(s[6]["level"], 2);
    EXPECT_EQ(s[7]["scene"], "Menu");
    EXPECT_FALSE(Shows(s[7], "quitPanel"));
    EXPECT_TRUE(Shows(s[8], "quitPanel"));
    EXPECT_TRUE(Shows(s[8], "quitYesButton"));
    EXPECT_FALSE(Shows(s[9], "quitPanel"));
    EXPECT_TRUE(Shows(s[9], "playButton"));
    // The yes ended the game: the last state line was never written.
}

// While the screen fades from one scene to the next it takes the keys as it takes presses: a
// slide key neither starts the level still fading in nor moves a tile, and Escape on the menu
// still fading in asks nothing; once the fade is over the same keys act.
TEST(Program, KeysWaitForTheFadeBetweenScenes) {
    railslide::testing::TempFolder folder;
    // A wait of 0.32 s after the key lands where the new scene is already reported but still
    // fading in. Both the length of the fade and this number matter: were the fade shorter, the
    // next key would act and the test would fail.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"),
                                      "frames 30\nkey enter\nwait 1\nkey enter\nwait 0.32\nstate\n"  // level 1 fading in
                                      "key left\nframes 5\nstate\nwait 1\nstate\n"
                                      "key escape\nwait 0.32\nstate\n"  // the menu fading in
                                      "key escape\nframes 2\nstate\nwait 1\nkey escape\nframes 2\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = StateLines(run.out);
    ASSERT_EQ(s.size(), 6u) << run.out;
    ASSERT_EQ(s[0]["scene"], "Game");
    // State 1 comes five frames after the key and state 2 a second later, when the fade is over.
    // Checking both shows that the key was dropped and not saved up to act later.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(s[i]["moves"], 0) << i;
        EXPECT_EQ(s[i]["cells"], s[0]["cells"]) << i;
        EXPECT_TRUE(Shows(s[i], "menuPanel")) << i;
    }
    ASSERT_EQ(s[3]["scene"], "Menu");
    EXPECT_FALSE(Shows(s[4], "quitPanel"));
    // The same Escape works once the fade has passed, so the missing question in state 4 was due
    // to the fade and not to a dead key.
    EXPECT_TRUE(Shows(s[5], "quitPanel"));
}

TEST(Program, APausedGameStandsStillUntilItsWindowComesBack) {
    railslide::testing::TempFolder folder;
    // Solves level 1 and then catches the cart on its drive. Losing the focus and hiding the
    // window overlap: the focus comes back while the window is still hidden, so the game may go on
    // only when neither reason to pause is left.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"),
                                      "frames 30\ntap playButton\nwait 1\ntap level 1\nwait 1.5\n"
                                      "key space\nkey left\nframes 20\nkey down\nframes 20\nkey right\nframes 60\n"
                                      "state\nfocus lost\nwait 2\nstate\nwindow hidden\nfocus gained\nwait 1\nstate\n"
                                      "window shown\nframes 10\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = StateLines(run.out);
    ASSERT_EQ(s.size(), 4u) << run.out;
    ASSERT_EQ(s[0]["complete"], true);
    // Without this check two null carts would compare equal below and the standstill would be
    // proved by nothing.
    ASSERT_NE(s[0]["cart"], nullptr);
    EXPECT_EQ(s[1]["cart"], s[0]["cart"]) << "the cart waits while the window is away";
    EXPECT_EQ(s[2]["cart"], s[0]["cart"]) << "focus back, but still minimised";
    EXPECT_NE(s[3]["cart"], s[0]["cart"]) << "and drives on";
}

TEST(Program, OpensLevelOneFromTheMenuSolvesItAndMovesOn) {
    railslide::testing::TempFolder folder;
    const fs::path data = folder.path / "data";
    // Plays by taps and swipes, with the last slide sent as touch-swipe so that touch input is
    // tried in the same round. The wait of 4 s lets the finish run its course before the
    // next-level button is tapped.
    const ProgramRun run = RunProgram(Headless(data),
                                      "frames 30\n"
                                      "tap playButton\n"
                                      "wait 1\n"
                                      "state\n"
                                      "tap level 1\n"
                                      "wait 1.5\n"
                                      "tap menuPanel\n"
                                      "frames 30\n"
                                      "swipe left\n"
                                      "frames 20\n"
                                      "swipe down\n"
                                      "frames 20\n"
                                      "touch-swipe right\n"
                                      "frames 20\n"
                                      "state\n"
                                      "wait 4\n"
                                      "tap nextLevelButton\n"
                                      "frames 30\n"
                                      "state\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;

    EXPECT_EQ(states[0]["scene"], "Menu");
    EXPECT_EQ(states[1]["scene"], "Game");
    EXPECT_EQ(states[1]["level"], 1);
    EXPECT_EQ(states[1]["complete"], true);
    // A solved level stops taking input, so a late swipe cannot disturb the finished board.
    EXPECT_EQ(states[1]["input"], false);
    EXPECT_EQ(states[2]["level"], 2);
    EXPECT_EQ(states[2]["complete"], false);
    EXPECT_EQ(states[2]["settings"]["current level"], 2);
    EXPECT_EQ(states[2]["settings"]["last level"], 2);

    const auto prefs = nlohmann::json::parse(railslide::testing::TempFolder::Read(data / "prefs.json"), nullptr, false);
    // The state reports settings as numbers, while the prefs file stores them as strings, hence
    // "2" here and 2 above.
    EXPECT_EQ(prefs["settings_current level"], "2");
    EXPECT_EQ(prefs["settings_last level"], "2");
}

TEST(Program, ReadsEveryShippedFileFromTheAssetsFolderItIsGiven) {
    railslide::testing::TempFolder folder;
    const fs::path copy = folder.path / "copy";
    fs::copy(RAILSLIDE_ASSETS_DIR, copy, fs::copy_options::recursive);
    fs::create_directories(folder.path / "elsewhere");
    // Starting from a sibling folder makes ../copy lead to the copy, so a relative --assets must
    // be resolved from the working folder. The variable is removed so that the option alone
    // decides which assets are read.
    const std::string launcher = "cd '" + (folder.path / "elsewhere").string() + "' && env -u RAILSLIDE_ASSETS ";
    const std::string arguments = Headless(folder.path / "data") + " --assets ../copy";

    ProgramRun run = RunProgram(arguments, "frames 3\nstate\n", folder.path, launcher);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(StateLines(run.out).at(0)["scene"], "Menu");

    // Damage the copy alone: only a program that reads the copy notices.
    fs::remove(copy / "config" / "services.json");
    run = RunProgram(arguments, "frames 3\nstate\n", folder.path, launcher);
    // A missing services.json is reported but does not stop the start, unlike the broken level
    // database further down, which ends it with status 2.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("../copy/config/services.json: cannot be read"), std::string::npos) << run.err;

    // A lone brace is cut-off JSON. The file is there and can be read, so the failure comes from
    // parsing it.
    std::ofstream(copy / "levels" / "database.json") << "{";
    run = RunProgram(arguments, "frames 3\nstate\n", folder.path, launcher);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("../copy/levels/database.json"), std::string::npos) << run.err;

    run = RunProgram(Headless(folder.path / "data") + " --assets ../nowhere", "", folder.path, launcher);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--assets names ../nowhere, which is not a folder"), std::string::npos) << run.err;
}

TEST(Program, ATapThatAFingerCouldNotMakeStopsTheScriptWithTheReason) {
    railslide::testing::TempFolder folder;
    const std::string levelPage = "wait-until playButton\ntap playButton\nwait-until level 1\n";
    // Each row stops a tap for a different cause: input held back, covered, off screen, disabled,
    // taking no presses, or hidden. Names may contain spaces and digits, so in "wait-until level 1
    // 0.5" the name is 'level 1' and 0.5 is the time limit in seconds.
    const std::pair<std::string, std::string> cases[] = {
        {"tap playButton\n", "script.txt:1: 'playButton' takes no input yet"},
        {levelPage + "tap storeButton\n", "script.txt:4: 'storeButton' is covered by 'level 22'"},
        {levelPage + "tap level 64\n", "script.txt:4: 'level 64' is off screen"},
        {levelPage + "tap level 2\n", "script.txt:4: 'level 2' is disabled"},
        {"wait-until playButton\ntap settingsButton\nwait 1\ntap playButton\n",
         "script.txt:4: 'playButton' is covered by 'closeSettingsButton'"},
        {levelPage + "tap level 1/numberText\n",
         "script.txt:4: 'level 1/numberText' takes no presses (a press there reaches 'level 1')"},
        {"wait-until level 1 0.5\n", "script.txt:1: 'level 1' is hidden after 0.5 s"},
        {"wait-until playButton\ntap backButton\n", "script.txt:2: 'backButton' is hidden"},
    };
    for (const auto& [script, reason] : cases) {
        const ProgramRun run = RunProgram(Headless(folder.path / "data"), script, folder.path);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find(reason), std::string::npos) << script << run.err;
    }
}

TEST(Program, StateSaysWhatATapWouldReach) {
    railslide::testing::TempFolder folder;
    // The states show the first moment of the start, the menu ready for input, the level page and
    // the opened level. wait-until stands in for fixed waits, so the test does not depend on how
    // long the fades take.
    const ProgramRun run = RunProgram(Headless(folder.path / "data"),
                                      "state\nwait-until playButton\nstate\ntap playButton\nwait-until level 1\nstate\n"
                                      "tap level 1\nwait 1\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 4u);
    const auto has = [](const nlohmann::json& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(states[0]["active"], "playButton"));
    // playButton is already active here but the tappable list is empty, which is the difference
    // between being shown and being within reach.
    EXPECT_TRUE(states[0]["tappable"].empty()) << "the start's fade holds input back";
    EXPECT_TRUE(has(states[1]["tappable"], "playButton"));
    EXPECT_TRUE(has(states[2]["tappable"], "level 1"));
    // The level page covers the store button, so it must be missing from the list, in line with a
    // tap on it being refused as covered.
    EXPECT_FALSE(has(states[2]["tappable"], "storeButton"));
    EXPECT_TRUE(has(states[2]["disabled"], "level 2")) << "a locked level";
    EXPECT_FALSE(has(states[2]["disabled"], "level 1"));
    EXPECT_EQ(states[3]["scene"], "Game");
}

TEST(Program, StandardInputRunsEachCommandAsItArrives) {
    railslide::testing::TempFolder folder;
    const fs::path in = folder.path / "in.fifo", out = folder.path / "out.txt";
    ASSERT_EQ(::mkfifo(in.c_str(), 0600), 0);
    // The program runs in the background with the FIFO as its standard input, and the shell writes
    // its process number to a file for the wait at the end. The background job opens the FIFO
    // itself, so the call to system returns although nobody writes to it yet.
    const std::string command = std::string("'") + RAILSLIDE_PROGRAM + "' " + Headless(folder.path / "data") +
                                " --script - <'" + in.string() + "' >'" + out.string() + "' 2>/dev/null & echo $! >'" +
                                (folder.path / "pid").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Opening a FIFO for writing blocks until a reader has it open, so this line waits for the
    // background job.
    std::ofstream driver(in);
    // The flush matters: without it the commands would sit in the stream's buffer and the program
    // would have nothing to answer.
    driver << "frames 2\nstate\n" << std::flush;
    // The answer comes while standard input is still open.
    std::string first;
    // Looks up to 600 times at 50 ms intervals, about 30 s in all, and stops as soon as a line is
    // there. The file is opened anew each time, which also covers the moment before it exists.
    for (int i = 0; i < 600 && first.empty(); ++i) {
        ::usleep(50000);
        std::ifstream answer(out);
        std::getline(answer, first);
    }
    EXPECT_FALSE(first.empty()) << "no state line before the end of input";
    EXPECT_FALSE(nlohmann::json::parse(first, nullptr, false).is_discarded()) << first;
    driver << "quit\n" << std::flush;
    driver.close();
    int pid = 0;
    std::ifstream(folder.path / "pid") >> pid;
    // Signal 0 sends nothing and only tells whether the process still exists. The test waits up to
    // 200 times 50 ms, about 10 s, so that the program is normally gone before its folder is. The
    // check on pid keeps a failed read, which leaves 0, from addressing the test's own process
    // group.
    for (int i = 0; i < 200 && pid > 0 && ::kill(pid, 0) == 0; ++i) ::usleep(50000);
}

TEST(Program, WithoutADisplayTheWindowIsRefusedUnlessADriverIsNamed) {
    railslide::testing::TempFolder folder;
    const std::string data = " --data-dir '" + (folder.path / "data").string() + "'";
    // SDL_VIDEODRIVER is removed too, since naming a driver would let the window open without a
    // display. The status is 1 here and not 2: the command line is fine, the surroundings are not.
    const ProgramRun refused =
        RunProgram(data, "quit\n", folder.path, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot open the game window: no display; --headless runs without one"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(folder.path / "data")) << "refused before touching the player's data";

    // The same lack of a display must not matter once --headless is given.
    const ProgramRun headless = RunProgram(Headless(folder.path / "data"), "frames 2\nstate\n", folder.path,
                                           "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(headless.status, 0) << headless.err;
}

TEST(Program, AFolderItCannotWriteIsSaidOnScreenOnceAndPlayGoesOn) {
    railslide::testing::TempFolder folder;
    // A file where the data folder should be: nothing can be made or written inside it.
    const fs::path blocker = folder.Write("blocker", "not a folder");
    // The data folder is placed below a plain file, so creating it fails for root as well, which
    // file permissions would not ensure.
    const ProgramRun run = RunProgram("--headless --data-dir '" + (blocker / "railslide").string() + "'",
                                      "frames 30\nstate\n"
                                      "tap playButton\nwait 1\ntap level 1\nwait 1.5\ntap menuPanel\n"
                                      "wait 8\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out;
    const auto shown = [](const nlohmann::json& state, const char* name) {
        for (const auto& n : state["active"]) {
            if (n == name) return true;
        }
        return false;
    };
    EXPECT_TRUE(shown(states[0], "noticeBar")) << states[0].dump();
    EXPECT_EQ(states[1]["scene"], "Game") << "play goes on";
    // The second state comes more than 8 s of play after the first, long enough for the notice to
    // have gone by itself.
    EXPECT_FALSE(shown(states[1], "noticeBar")) << "once, for a few seconds";
    // The reason also goes to the error stream, where it stays readable after the notice has left
    // the screen.
    EXPECT_NE(run.err.find("as the data folder"), std::string::npos) << run.err;
}

TEST(Program, ARelativeDataHomeIsIgnored) {
    railslide::testing::TempFolder folder;
    const fs::path home = folder.path / "home";
    fs::create_directories(home);
    // No --data-dir is given, so the program has to choose the folder itself. The XDG rules tell
    // programs to ignore a relative XDG_DATA_HOME, which leaves .local/share under HOME.
    const ProgramRun run = RunProgram("--headless --seed 5", "frames 30\ntap playButton\nwait 1\ntap level 1\nwait 1\n",
                                      folder.path, "env HOME='" + home.string() + "' XDG_DATA_HOME=relative/data ");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "railslide" / "prefs.json"));
    // A relative path would be resolved from the working folder, so this looks for a stray folder
    // there.
    EXPECT_FALSE(fs::exists("relative/data"));
}

// An account the system knows no home of, with HOME unset: the program refuses with a line
// rather than keep the progress in the working folder. Making such an account takes root.
TEST(Program, WithNoHomeAtAllItRefusesAndWritesNothingInTheWorkingFolder) {
    // setpriv can change to another account only as root, so the test is skipped, not failed,
    // where that is impossible.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run as an account with no home";
    }
    railslide::testing::TempFolder folder;
    const fs::path work = folder.path / "work";
    fs::create_directories(work);
    // The other account needs to enter this folder and write in the one below. Without the wide
    // permissions the working folder would stay empty simply because writing was forbidden, and
    // the last check would prove nothing.
    fs::permissions(folder.path, fs::perms::all);
    fs::permissions(work, fs::perms::all);
    // Changes into the working folder first, then drops to a user number that the system is
    // expected to have no entry for, and removes both variables that could name a place for the
    // data.
    const ProgramRun run = RunProgram("--headless --seed 5", "frames 2\nquit\n", folder.path,
                                      "cd '" + work.string() + "' && setpriv --reuid 54321 --regid 54321 --clear-groups "
                                      "env -u HOME -u XDG_DATA_HOME ");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("there is no home folder to keep the progress in"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(work)) << "nothing is written into the working folder";
}

TEST(Program, HeadlessTheWindowOptionSizesTheScreen) {
    railslide::testing::TempFolder folder;
    // There is no window to measure here, so the option's numbers must reach the screen size
    // directly, width first: 1280x400 gives [1280, 400].
    const ProgramRun run = RunProgram(Headless(folder.path / "data") + " --window 1280x400", "frames 2\nstate\n",
                                      folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["screen"], nlohmann::json::array({1280, 400}));
}

}  // namespace
