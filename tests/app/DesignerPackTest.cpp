/*
 * Takes levels through the whole designer's path, from a text picture to a pack played in the
 * game, by running the command-line tool and the game in a temporary folder. The tool makes,
 * checks, solves and packs the levels, and the game then opens them with `--levels`. Throughout,
 * the player's own preferences file must stay byte for byte as it was, because a pack keeps its
 * progress in a folder of its own. The last test calls the functions that name that folder
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PackData.h"
#include "support/ProgramRun.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using railslide::testing::Shell;
using railslide::testing::ShellRun;
using railslide::testing::TempFolder;
using railslide::testing::LastState;
using railslide::testing::SwipesOf;
using railslide::testing::Tool;

// The data folder is a relative path, so the command has to be run through Shell with the test's
// folder as its working directory. `arguments` is added as it is, so paths with spaces need quotes
// from the caller.
std::string Game(const std::string& arguments) {
    return std::string("'") + RAILSLIDE_PROGRAM + "' --headless --seed 5 --data-dir data " + arguments;
}

// The player's own preferences, forty levels in, the sound off and the third cart chosen.
constexpr const char* PlayersPrefs =
    "{\n  \"settings_current level\": \"40\",\n  \"settings_last level\": \"40\",\n"
    "  \"settings_volume\": \"0\",\n  \"skins_character\": \"Cart2\"\n}\n";

// The steps feed one another: the picture becomes a level file, the solver's output becomes the
// swipes of the play script, and the pack holds that same level as its level 1.
TEST(DesignerPack, FromAPictureToAPlayedPackWithoutTouchingThePlayersProgress) {
    TempFolder folder;
    const fs::path& here = folder.path;
    folder.Write("my-level.txt", "ooFo\no.=o\n#==o\no=oo\noS#o\n");
    folder.Write("data/prefs.json", PlayersPrefs);

    ShellRun run = Shell(here, Tool("new --picture my-level.txt --seed 3 my-level.json"));
    ASSERT_EQ(run.status, 0) << run.err;
    run = Shell(here, Tool("check my-level.json"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    run = Shell(here, Tool("solve my-level.json"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string answer = SwipesOf(run.out);
    // Without swipes the script would still run and fail only later, on the finished level, so an
    // empty answer is caught here with the solver's output.
    ASSERT_FALSE(answer.empty()) << run.out;
    ASSERT_EQ(Shell(here, Tool("pack new my-pack")).status, 0);
    ASSERT_EQ(Shell(here, Tool("pack add my-pack my-level.json")).status, 0);

    folder.Write("play.txt", "wait-until menuPanel\ntap menuPanel\n" + answer + "state\n");
    run = Shell(here, Game("--levels my-pack --level 1 --script play.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json state = LastState(run.out);
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["complete"], true) << state.dump();
    EXPECT_EQ(state["moves"], state["fewest"]) << "the solver's answer is the fewest swipes";
    EXPECT_NE(run.err.find("The progress of the pack my-pack is kept in data/packs/my-pack/prefs.json, apart from your own"),
              std::string::npos)
        << run.err;

    // Compares the whole text, so even a rewrite with the same values in another layout would
    // fail.
    EXPECT_EQ(TempFolder::Read(here / "data" / "prefs.json"), PlayersPrefs);
    const auto pack = nlohmann::json::parse(TempFolder::Read(here / "data" / "packs" / "my-pack" / "prefs.json"), nullptr, false);
    // Finishing level 1 moves the pack on to level 2. The preferences file holds numbers as
    // strings, while the printed state has them as numbers.
    EXPECT_EQ(pack["settings_last level"], "2") << pack.dump();
    // The pack started from the player's sound and cart, and from its own first level.
    EXPECT_EQ(state["settings"]["volume"], 0.0);
    // The log shows which cart was really put on the board; the next line shows that the choice
    // was also written to the pack's own preferences.
    EXPECT_NE(run.err.find("spawn: Cart2"), std::string::npos) << run.err;
    EXPECT_EQ(pack["skins_character"], "Cart2") << pack.dump();

    // The player's own game still opens where they left it.
    run = Shell(here, Game(""));
    ASSERT_EQ(run.status, 0) << run.err;
    // The game without `--levels` reads the player's file again and is at level 40, not at the
    // pack's level 2.
    EXPECT_EQ(LastState(run.out)["settings"]["current level"], 40);
    EXPECT_EQ(TempFolder::Read(here / "data" / "prefs.json"), PlayersPrefs);
}

// Each way of naming the same pack must lead to the same progress folder, or a designer would lose
// their place by typing the path differently.
TEST(DesignerPack, APackIsNamedByItsFolderDatabaseOrLevelFile) {
    TempFolder folder;
    const fs::path& here = folder.path;
    folder.Write("data/prefs.json", PlayersPrefs);
    folder.Write("Ma pack/a.txt", "oFo\no=o\n.So\n");
    ASSERT_EQ(Shell(here, Tool("new --picture 'Ma pack/a.txt' --seed 2 'Ma pack/first.json'")).status, 0);
    ASSERT_EQ(Shell(here, Tool("pack new 'Ma pack'")).status, 0);
    ASSERT_EQ(Shell(here, Tool("pack add 'Ma pack' 'Ma pack/first.json'")).status, 0);

    // The single quotes are part of the values, since these go straight into a shell command. A
    // folder and its database.json give the folder's name with the space turned into a hyphen; a
    // lone level file gives its own name without the extension.
    const std::pair<std::string, std::string> cases[] = {
        {"'Ma pack'", "Ma-pack"},
        {"'Ma pack/'", "Ma-pack"},
        {"'Ma pack/database.json'", "Ma-pack"},
        {"'" + (here / "Ma pack" / "database.json").string() + "'", "Ma-pack"},
        {"'Ma pack/first.json'", "first"},
    };
    for (const auto& [levels, name] : cases) {
        const ShellRun run = Shell(here, Game("--levels " + levels + " --level 1"));
        ASSERT_EQ(run.status, 0) << levels << run.err;
        const nlohmann::json state = LastState(run.out);
        EXPECT_EQ(state["scene"], "Game") << levels << ": past the menu";
        EXPECT_EQ(state["level"], 1) << levels;
        EXPECT_EQ(state["settings"]["current level"], 1) << levels;
        EXPECT_TRUE(fs::exists(here / "data" / "packs" / name / "prefs.json")) << levels;
    }
    EXPECT_EQ(TempFolder::Read(here / "data" / "prefs.json"), PlayersPrefs);
}

// Every refusal has to end with status 2, a reason that names the argument at fault, and no data
// folder. A single level file counts as a pack of one level, so its level 2 is already past the
// end.
TEST(DesignerPack, RefusesWhatIsNoPackAndALevelPastItsEnd) {
    TempFolder folder;
    const fs::path& here = folder.path;
    folder.Write("a.txt", "oFo\no=o\n.So\n");
    ASSERT_EQ(Shell(here, Tool("new --picture a.txt --seed 2 one.json")).status, 0);
    folder.Write("empty.json", "{}");
    fs::create_directories(here / "no-pack");
    const std::pair<std::string, std::string> cases[] = {
        {"--levels one.json --level 2", "--level 2 is past the last level of one.json, which has 1 level"},
        {"--level 100000", "--level 100000 is past the last level of "},
        {"--levels empty.json", "empty.json: neither a levels database (an object with a \"database\" list) nor a level file"},
        {"--levels no-pack", "no-pack: the folder has no database.json, so it is not a pack"},
        {"--levels missing.json", "missing.json: cannot read the file"},
    };
    for (const auto& [arguments, reason] : cases) {
        const ShellRun run = Shell(here, Game(arguments));
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(reason), std::string::npos) << arguments << ": " << run.err;
        // All the cases share one folder that starts without "data", so a folder found here was
        // made by a refused run.
        EXPECT_FALSE(fs::exists(here / "data")) << arguments << ": refused before any data is written";
    }
}

TEST(DesignerPack, APacksFolderNameStaysInsideThePacksFolder) {
    // Unsuitable characters become hyphens, and dots and hyphens at the ends are dropped. In the
    // row with accents, the bytes of the second accented letter and the space after it come out as
    // one hyphen, giving "t-2". A name with nothing left falls back to "pack", and a long one is
    // cut to 64 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"my-pack", "my-pack"},
        {"Ma pack", "Ma-pack"},
        {"levels v2.1", "levels-v2.1"},
        {"..", "pack"},
        {"", "pack"},
        {"../../etc", "etc"},
        {".hidden", "hidden"},
        {"-rf", "rf"},
        {"a/b\\c:d", "a-b-c-d"},
        {"trailing. ", "trailing"},
        {"\xc3\xa9t\xc3\xa9 2", "t-2"},
        {std::string(100, 'x'), std::string(64, 'x')},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(railslide::app::PackFolderName(name), expected) << name;
    }
    const fs::path data = "/home/someone/.local/share/railslide";
    // A path to database.json is named by the folder that holds it, and the leading ".." parts do
    // not reach the result. The root path has no name at all and gets the fallback.
    EXPECT_EQ(railslide::app::PackDataDir(data, "../../ev il/database.json"), data / "packs" / "ev-il");
    EXPECT_EQ(railslide::app::PackDataDir(data, "/"), data / "packs" / "pack");
}

}  // namespace
