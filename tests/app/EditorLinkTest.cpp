/*
 * Checks how the editor exchanges levels with the outside: sharing a link, opening a picture or a
 * link's code, and the place of its palette on a wide screen. Scripts drive the real program, and
 * the link it logs goes through the command-line tool and back into a level file, which is
 * compared with the board the editor printed. The layout test instead reads the rectangles that
 * the script's `where` command prints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/LevelFile.h"
#include "support/ProgramRun.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using railslide::testing::Shell;
using railslide::testing::ShellRun;
using railslide::testing::TempFolder;
using railslide::testing::Edit;
using railslide::testing::PaintRoad;
using railslide::testing::RoadPicture;
using railslide::testing::Tool;

// The 7 is the length of "Share: ". With the label at 10 and the line break at 40, the link is the
// 23 characters from 17 on. A log without the label gives an empty string, which then fails the
// caller's check of the link's beginning.
std::string SharedLink(const std::string& log) {
    const auto at = log.find("Share: ");
    if (at == std::string::npos) return {};
    return log.substr(at + 7, log.find('\n', at) - at - 7);
}

// The four states are the refused share of an empty drawing, the share after painting, the board
// showing the start, and the board back on the drawing.
TEST(EditorLink, ShareGivesTheLinkOfTheLevelOnceItCanBeWonAndTheToggleShowsTheStart) {
    TempFolder folder;
    const Edit edit = railslide::testing::RunEditor(folder, "--edit new.json",
                             std::string("wait-until roadBrush\ntap shareLevelButton\nstate\n") + PaintRoad +
                                 "tap shareLevelButton\nstate\ntap startToggleButton\nstate\ntap startToggleButton\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 4u) << edit.run.out;
    EXPECT_TRUE(edit.states[0]["editor"]["status"].get<std::string>().starts_with("not yet a level")) << edit.states[0]["editor"];

    const nlohmann::json& shared = edit.states[1]["editor"];
    EXPECT_EQ(shared["status"], "shared its link");
    EXPECT_TRUE(shared["shuffled"]) << "the link carries a start to play";
    const std::string link = SharedLink(edit.run.err);
    ASSERT_TRUE(link.starts_with(std::string(RAILSLIDE_HOMEPAGE) + "#level=")) << edit.run.err;
    // The tool decodes the link into a file, so the level is checked through a reader other than
    // the editor that made the link.
    ASSERT_EQ(Shell(folder.path, Tool("new --link '" + link + "' shared.json")).status, 0);
    const auto level = railslide::LevelFile::Load(folder.path / "shared.json");
    ASSERT_TRUE(level) << level.error;
    // The layout is held by columns: index 1 is the painted road, five cells of the same kind from
    // one end to the other.
    EXPECT_EQ(level.level->items[1].ints, (std::vector<int>{2, 2, 2, 2, 2}));

    // The board shows the drawing, the start on request, and the drawing again.
    EXPECT_EQ(edit.states[1]["cells"][1], (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(edit.states[2]["editor"]["showingStart"]);
    std::vector<std::vector<int>> start;
    for (const auto& column : level.level->itemsShuffled) start.push_back(column.ints);
    // The start shown on the board must be the very one the link carries, not a new shuffle.
    EXPECT_EQ(edit.states[2]["cells"], start);
    EXPECT_EQ(edit.states[3]["cells"][1], (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST(EditorLink, EditOpensAPictureAndALinksLevelAndRefusesABadLink) {
    TempFolder folder;
    folder.Write("drawn.txt", "oFoo\no=oo\no=oo\no=oo\n.Soo\n");
    Edit edit = railslide::testing::RunEditor(folder, "--edit drawn.txt", "wait-until roadBrush\nstate\ntap saveButton\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 2u);
    EXPECT_EQ(edit.states[0]["editor"]["picture"], RoadPicture);
    // A picture is only read: saving goes to a level file of the same name with .json, and the
    // text file keeps its content.
    EXPECT_EQ(edit.states[0]["editor"]["file"], "drawn.json");
    EXPECT_EQ(TempFolder::Read(folder.path / "drawn.txt"), "oFoo\no=oo\no=oo\no=oo\n.Soo\n");
    ASSERT_TRUE(railslide::LevelFile::Load(folder.path / "drawn.json")) << edit.states[1]["editor"]["status"];

    const ShellRun link = Shell(folder.path, Tool("link drawn.json"));
    ASSERT_EQ(link.status, 0) << link.out << link.err;
    // The code is what follows the first equals sign of the link, and the last character taken off
    // is the line break the tool prints.
    std::string code = link.out.substr(link.out.find('=') + 1);
    code.pop_back();
    edit = railslide::testing::RunEditor(folder, "--edit changed.json --open " + code, "wait-until roadBrush\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    EXPECT_EQ(edit.states.at(0)["editor"]["picture"], RoadPicture);
    EXPECT_TRUE(edit.states.at(0)["editor"]["shuffled"]) << "the link's start is kept";

    // One character short, the code must be refused as a whole: status 2, a reason, and no file
    // left behind.
    edit = railslide::testing::RunEditor(folder, "--edit other.json --open " + code.substr(0, code.size() - 1), "state\n");
    EXPECT_EQ(edit.run.status, 2);
    EXPECT_NE(edit.run.err.find("railslide: The level code is damaged"), std::string::npos) << edit.run.err;
    EXPECT_FALSE(fs::exists(folder.path / "other.json"));
}

}  // namespace

namespace {

// Finds the first line that is an object with this name. The object test has to come first,
// because `value` throws on anything else, such as a line that did not parse. A name that is not
// found gives null, which is why callers test the result with `is_object`.
nlohmann::json Where(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto where = nlohmann::json::parse(line, nullptr, false);
        if (where.is_object() && where.value("name", "") == name) return where;
    }
    return {};
}

TEST(EditorLink, AScreenWiderThanTallHasThePaletteBesideTheBoard) {
    TempFolder folder;
    folder.Write("where.txt", "wait-until roadBrush\nframes 60\nwhere saveButton\nwhere roadBrush\nwhere fileText\n"
                              "where cell 0 0\nwhere cell 3 4\n");
    // Starts the program directly because this test needs its own window size.
    const ShellRun run = Shell(folder.path, std::string("'") + RAILSLIDE_PROGRAM +
                                                "' --headless --window 1280x720 --data-dir data --edit new.json --script where.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json corner = Where(run.out, "cell 3 4");
    const nlohmann::json origin = Where(run.out, "cell 0 0");
    ASSERT_TRUE(corner.is_object() && origin.is_object()) << run.out;
    // The new drawing is 4 by 5, so cell 3 4 is its top right corner, and its left edge plus its
    // width is where the board ends.
    const double boardRight = corner["x"].get<double>() + corner["w"].get<double>();
    for (const char* name : {"saveButton", "roadBrush", "fileText"}) {
        const nlohmann::json element = Where(run.out, name);
        ASSERT_TRUE(element.is_object()) << name;
        EXPECT_GT(element["x"].get<double>(), boardRight) << name << " is beside the board";
        EXPECT_LE(element["x"].get<double>() + element["w"].get<double>(), 1280.0) << name;
        EXPECT_LE(element["y"].get<double>() + element["h"].get<double>(), 720.0) << name;
    }
    EXPECT_GE(origin["x"].get<double>(), 0.0);
    // Screen y grows downwards, so the bottom edge of cell 0 0 is checked against the height of
    // 720, and the top of the corner cell against 0.
    EXPECT_LE(origin["y"].get<double>() + origin["h"].get<double>(), 720.0) << "the board is on the screen";
    EXPECT_GE(corner["y"].get<double>(), 0.0);
}

}  // namespace
