/*
 * Runs the level tool and the built game through the shell to check that a level survives the trip
 * into a link and back. The setup makes a level from a picture, turns it into a link and cuts out
 * the code. One test opens that code in three spellings and plays it to the end, the other feeds
 * in spoilt codes. Both finish by checking that the player's own progress file has not changed by
 * a single byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "grid/LevelCode.h"
#include "grid/LevelFile.h"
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

// The data folder is relative, so the game must be started with the test folder as its working
// folder for the later checks on here / "data" to see its files.
std::string Game(const std::string& arguments) {
    return std::string("'") + RAILSLIDE_PROGRAM + "' --headless --seed 5 --data-dir data " + arguments;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

constexpr const char* PlayersPrefs = "{\n  \"settings_current level\": \"40\",\n  \"settings_last level\": \"40\"\n}\n";

class LevelLink : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("my-level.txt", "ooFo\no.=o\n#==o\no=oo\noS#o\n");
        folder.Write("data/prefs.json", PlayersPrefs);
        ASSERT_EQ(Shell(here, Tool("new --picture my-level.txt --seed 3 my-level.json")).status, 0);
        const ShellRun run = Shell(here, Tool("link my-level.json --base https://example.org/play/"));
        ASSERT_EQ(run.status, 0) << run.err;
        link = Trimmed(run.out);
        // The code is what follows the first '=', so the base address given above must not contain
        // one. Were there no '=' at all, npos + 1 would wrap to 0 and the whole link would pass as
        // the code.
        code = link.substr(link.find('=') + 1);
    }

    TempFolder folder;
    // Refers into folder, so it has to stay declared after it: members are built in order of
    // declaration.
    const fs::path& here = folder.path;
    std::string link;
    std::string code;
};

TEST_F(LevelLink, OpenPlaysTheLevelApartAndSharesItsLinkWithTheResult) {
    const auto stored = railslide::LevelFile::Load(here / "my-level.json");
    ASSERT_TRUE(stored) << stored.error;
    const ShellRun solved = Shell(here, Tool("solve my-level.json"));
    const std::string answer = SwipesOf(solved.out);
    ASSERT_FALSE(answer.empty()) << solved.out;

    // The solver's swipes are pasted in as script lines between two state commands, so the first
    // state shows the untouched board and the last one the solved level.
    folder.Write("play.txt", "wait-until menuPanel\nstate\ntap menuPanel\n" + answer + "wait 120\nstate\ntap shareButton\n");
    for (const std::string& opened : {"--open '" + link + "'", "--open " + code, "railslide:" + code}) {
        SCOPED_TRACE(opened);
        const ShellRun run = Shell(here, Game(opened + " --script play.txt"));
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string first;
        std::getline(lines, first);
        const nlohmann::json start = nlohmann::json::parse(first, nullptr, false);
        ASSERT_EQ(start["scene"], "Game") << first;
        ASSERT_EQ(start["cells"].size(), stored.level->itemsShuffled.size());
        for (std::size_t x = 0; x < stored.level->itemsShuffled.size(); ++x) {
            EXPECT_EQ(start["cells"][x].get<std::vector<int>>(), stored.level->itemsShuffled[x].ints) << "column " << x;
        }
        const nlohmann::json end = LastState(run.out);
        EXPECT_EQ(end["complete"], true) << end.dump();
        // The same count is expected as both the swipes made and the fewest possible, so this also
        // holds the solver to a shortest answer.
        const int moves = end["moves"].get<int>();
        // The shared text names the link the game was given, as the game's own address would.
        const std::string shared = std::to_string(moves) + " swipes, fewest " + std::to_string(moves) + ": ";
        EXPECT_NE(run.err.find("Share: " + shared), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("#level=" + code), std::string::npos) << run.err;
        // Progress of an opened level goes to a pack folder named after its code, which keeps it
        // apart from the player's prefs.json.
        EXPECT_TRUE(fs::exists(here / "data" / "packs" / ("level-" + code) / "prefs.json"));
    }
    EXPECT_EQ(TempFolder::Read(here / "data" / "prefs.json"), PlayersPrefs);
}

TEST_F(LevelLink, OpenRefusesABadCodeInOneLine) {
    std::string wrongCheck = code;
    // Swapping in 'B' for an 'A' and 'A' for anything else guarantees that the last letter really
    // changes.
    wrongCheck.back() = wrongCheck.back() == 'A' ? 'B' : 'A';
    folder.Write("play.txt", "state\n");
    // Gold on the entrance, which the road never counts.
    folder.Write("lost.txt", "o=o\no=o\n.Go\n");
    // The tool reports status 1 for this level but still writes the file, which the steps below
    // load and encode.
    ASSERT_EQ(Shell(here, Tool("new --picture lost.txt --seed 1 lost.json")).status, 1);
    const ShellRun lost = Shell(here, Tool("link lost.json"));
    ASSERT_EQ(lost.status, 1) << lost.out;
    const auto unwinnable = railslide::LevelFile::Load(here / "lost.json");
    ASSERT_TRUE(unwinnable) << unwinnable.error;
    const std::string cases[] = {
        code.substr(0, code.size() - 2),
        code + "==",
        wrongCheck,
        railslide::LevelCode::Encode(*unwinnable.level).value_or(""),
        "https://example.org/#level=" + std::string(120'000, 'A'),
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.substr(0, 80));
        const ShellRun run = Shell(here, Game("--open '" + bad + "' --script play.txt"));
        EXPECT_EQ(run.status, 2);
        std::istringstream lines(run.err);
        std::string line, lastLine;
        int count = 0;
        while (std::getline(lines, line)) {
            // Other lines may appear on the error stream; those with the program's prefix are
            // counted, and there must be exactly one.
            if (line.starts_with("railslide: ")) ++count, lastLine = line;
        }
        EXPECT_EQ(count, 1) << run.err;
        EXPECT_TRUE(lastLine.find("level code") != std::string::npos || lastLine.find("cannot be won") != std::string::npos)
            << lastLine;
    }
    EXPECT_EQ(TempFolder::Read(here / "data" / "prefs.json"), PlayersPrefs);
    // The fixture starts without this folder, so its absence shows that each code was refused
    // before a place for its progress was made.
    EXPECT_FALSE(fs::exists(here / "data" / "packs"));
}

}  // namespace
