/*
 * Drives the level editor through scripts in the real program and checks the states it prints:
 * painting, undo, resizing, shuffling, solving, play-testing, saving and closing. Each call of
 * Editor is a new process on the same temporary folder, so only files pass from one run to the
 * next. The command-line tool serves as the second opinion on starts, solutions and saved files.
 * Pictures list the top row first while cell coordinates count from the bottom left, which matters
 * in many of the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// The editor on `file`, driven by `script`.
Edit Editor(const TempFolder& folder, const std::string& file, const std::string& script) {
    // The quotes let a file name with a space through the shell.
    return railslide::testing::RunEditor(folder, "--edit '" + file + "'", script);
}

// The seven states are, in order: the empty drawing, the road, a mine added, undo, redo, the same
// cell tapped again, and the undo of that tap.
TEST(Editor, PaintsALevelWhoseVerdictFollowsEveryStrokeAndUndoesThem) {
    TempFolder folder;
    const Edit edit = Editor(folder, "new.json",
                             std::string("wait-until roadBrush\nstate\n") + PaintRoad +
                                 "state\ntap mineBrush\ntap cell 3 3\nstate\ntap undoButton\nstate\ntap redoButton\nstate\n"
                                 "tap cell 3 3\nstate\ntap undoButton\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 7u) << edit.run.out;
    for (const auto& state : edit.states) EXPECT_EQ(state["scene"], "Editor");

    const nlohmann::json& fresh = edit.states[0]["editor"];
    // A new drawing is 4 wide and 5 high, with its one different cell at the bottom left, shown in
    // the last row.
    EXPECT_EQ(fresh["picture"], (std::vector<std::string>{"oooo", "oooo", "oooo", "oooo", ".ooo"}));
    EXPECT_FALSE(fresh["correct"]);
    EXPECT_NE(fresh["message"].get<std::string>().find("one enterence (on the bottom) and one exit"), std::string::npos);
    EXPECT_FALSE(fresh["undo"]);
    EXPECT_TRUE(fresh["modified"]) << "a new file is not written until saved";

    const nlohmann::json& road = edit.states[1]["editor"];
    EXPECT_EQ(road["picture"], RoadPicture);
    EXPECT_TRUE(road["correct"]);
    // The entrance is in the last row of the picture and so has y 0; the exit is in the first row
    // and has y 4.
    EXPECT_EQ(road["message"], "ok: entrance [1, 0], exit [1, 4]");
    EXPECT_EQ(road["verdict"], "playable");
    // The board the playfield shows is the drawing, cell for cell.
    EXPECT_EQ(edit.states[1]["cells"][1], (std::vector<int>{2, 2, 2, 2, 2}));

    const nlohmann::json& mine = edit.states[2]["editor"];
    // Cell 3 3 is found in picture row 5 - 1 - 3 = 1, at its fourth character.
    EXPECT_EQ(mine["picture"][1], "o=om");
    EXPECT_FALSE(mine["correct"]);
    // One mine is reported as a problem of its own, though the road itself is unchanged: the
    // number must be none or two.
    EXPECT_EQ(mine["verdict"], "cannot be played: it needs no mines or two, found 1");

    EXPECT_EQ(edit.states[3]["editor"]["picture"], RoadPicture) << "undo takes the mine off";
    EXPECT_TRUE(edit.states[3]["editor"]["redo"]);
    EXPECT_EQ(edit.states[4]["editor"]["picture"][1], "o=om") << "redo puts it back";
    EXPECT_FALSE(edit.states[4]["editor"]["redo"]);
    // A mark brush on a cell that has its mark takes it off.
    EXPECT_EQ(edit.states[5]["editor"]["picture"], RoadPicture);
    // Taking a mark off by tapping is an edit like any other, so undo brings the mine back.
    EXPECT_EQ(edit.states[6]["editor"]["picture"][1], "o=om");
}

// The same drag is made with the mouse and with a finger, each in a fresh folder, and both have to
// give the same result.
TEST(Editor, ADragPaintsEveryCellItCrossesAsOneEditWithTheMouseOrAFinger) {
    for (const std::string swipe : {"swipe", "touch-swipe"}) {
        TempFolder folder;
        const Edit edit = Editor(folder, "new.json",
                                 "wait-until fixedBrush\ntap fixedBrush\n" + swipe +
                                     " right from cell 0 2\nstate\ntap undoButton\nstate\n");
        ASSERT_EQ(edit.run.status, 0) << swipe << edit.run.err;
        ASSERT_EQ(edit.states.size(), 2u);
        // Row 2 is the middle one of five, so here the picture's index and the cell's y are the
        // same.
        const std::string row = edit.states[0]["editor"]["picture"][2];
        // Only the first three cells are required, so the test does not depend on whether the drag
        // reaches the last column.
        EXPECT_EQ(row.substr(0, 3), "###") << swipe << ": " << row;
        EXPECT_EQ(edit.states[1]["editor"]["picture"][2], "oooo") << swipe << ": one undo takes the whole stroke";
    }
}

TEST(Editor, ResizesWithinTheRulebooksSides) {
    TempFolder folder;
    // Paints a cell in the top row and then makes the drawing one column wider and one row lower,
    // so the painted cell is in the row that goes.
    std::string script = "wait-until widthPlusButton\ntap roadBrush\ntap cell 3 4\ntap widthPlusButton\ntap heightMinusButton\nstate\n";
    // From width 5, four taps reach 1; the fifth shows that the width stops there.
    for (int i = 0; i < 5; ++i) script += "tap widthMinusButton\n";
    script += "state\n";
    const Edit edit = Editor(folder, "new.json", script);
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 2u);
    const nlohmann::json& grown = edit.states[0];
    // The size is width first, then height: 4 by 5 has become 5 by 4.
    EXPECT_EQ(grown["editor"]["size"], (std::vector<int>{5, 4}));
    // The top row went; the cells that stay keep what was painted on them.
    EXPECT_EQ(grown["editor"]["picture"], (std::vector<std::string>{"ooooo", "ooooo", "ooooo", ".oooo"}));
    const auto& active = grown["active"];
    // The board must follow the drawing: cell 4 3 is the new top right corner, and cell 0 4
    // belonged to the row that was removed.
    EXPECT_NE(std::find(active.begin(), active.end(), "cell 4 3"), active.end());
    EXPECT_EQ(std::find(active.begin(), active.end(), "cell 0 4"), active.end());
    EXPECT_EQ(edit.states[1]["editor"]["size"], (std::vector<int>{1, 4})) << "one column is the least";
}

TEST(Editor, ShufflesAsTheToolDoesSolvesAndPlaysTheAnswerOnTheBoard) {
    TempFolder folder;
    folder.Write("road.txt", "oFoo\no=oo\no=oo\no=oo\n.Soo\n");
    // The tool shuffles the same road with seed 4 and its output is kept as the reference, so the
    // editor has to reach the same start from the same seed.
    ASSERT_EQ(Shell(folder.path, Tool("new --picture road.txt --seed 4 tool.json")).status, 0);
    const ShellRun shown = Shell(folder.path, Tool("show tool.json"));
    const ShellRun solved = Shell(folder.path, Tool("solve tool.json"));

    // The four states are seed 4 typed in, seed 5, seed 4 again and solved, and the board after
    // the answer has been played on it.
    const Edit edit = Editor(folder, "new.json",
                             std::string(PaintRoad) +
                                 "tap seedField\ntype 4\nstate\ntap seedPlusButton\nstate\ntap seedMinusButton\n"
                                 "tap solveButton\nstate\ntap playAnswerButton\nwait 4\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 4u);
    const nlohmann::json& shuffled = edit.states[0]["editor"];
    EXPECT_TRUE(shuffled["shuffled"]);
    EXPECT_EQ(shuffled["seed"], 4) << "the seed typed into the field";
    EXPECT_EQ(edit.states[1]["editor"]["seed"], 5);
    EXPECT_NE(edit.states[1]["editor"]["start"], shuffled["start"]);
    // The tool prints the solved layout beside the start: the start is the second column.
    std::istringstream rows(shown.out);
    std::string line;
    std::getline(rows, line);  // the file's name and verdict
    std::getline(rows, line);  // the headings
    for (int row = 0; row < 5 && std::getline(rows, line); ++row) {
        // The drawing is 4 wide, so the last four characters of a printed line are that row of the
        // start.
        EXPECT_EQ(line.substr(line.size() - 4), shuffled["start"][row].get<std::string>()) << shown.out;
    }

    const nlohmann::json& answer = edit.states[2]["editor"];
    EXPECT_EQ(answer["start"], shuffled["start"]) << "back to seed 4, the same start";
    EXPECT_EQ(answer["solve"], "solved");
    const int fewest = answer["fewest"];
    // The tool prints its count as text, so the singular has to be matched as well: "1 swipe" but
    // "5 swipes".
    EXPECT_NE(solved.out.find(std::to_string(fewest) + (fewest == 1 ? " swipe" : " swipes")), std::string::npos)
        << solved.out << " against " << fewest;

    const nlohmann::json& played = edit.states[3];
    // Playing the answer takes exactly as many moves as the solver counted.
    EXPECT_EQ(played["moves"], fewest);
    EXPECT_TRUE(played["complete"]) << "the answer completes the road on the board";
}

// The player's own progress, as a player forty levels in has it.
constexpr const char* PlayersPrefs = "{\n  \"settings_current level\": \"40\",\n  \"settings_last level\": \"40\"\n}\n";

// Leaves a play-test by each of its ways out: the menu button, Escape, finishing the level, and
// SKIP. Each must end in the editor, and the player's file must be unchanged after the finish and
// after SKIP.
TEST(Editor, PlayTestsInTheGameSceneAndComesBackWithoutTouchingProgress) {
    TempFolder folder;
    folder.Write("data/prefs.json", PlayersPrefs);
    // The four states are the solved drawing in the editor, the play-test, the editor after the
    // menu button, and the editor after Escape.
    const Edit edit = Editor(folder, "new.json",
                             std::string(PaintRoad) +
                                 "tap solveButton\nstate\ntap playTestButton\nwait-until menuPanel\nstate\ntap menuPanel\n"
                                 "wait-until menuButton\ntap menuButton\nwait-until playTestButton\nstate\n"
                                 "tap playTestButton\nwait-until menuPanel\ntap menuPanel\nkey escape\n"
                                 "wait-until playTestButton\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 4u);
    const nlohmann::json& test = edit.states[1];
    EXPECT_TRUE(edit.states[0]["fewest"].is_null()) << "the Editor scene plays no level of the pack";
    EXPECT_EQ(test["scene"], "Game");
    EXPECT_EQ(test["level"], 1);
    EXPECT_EQ(test["size"], (std::vector<int>{4, 5}));
    // The game takes its fewest swipes from the solve done in the editor.
    EXPECT_EQ(test["fewest"], edit.states[0]["editor"]["fewest"]);
    EXPECT_EQ(edit.states[2]["scene"], "Editor") << "the menu button goes back to the editor";
    // The script never saves, so the drawing has to outlive the change of scene in memory.
    EXPECT_EQ(edit.states[2]["editor"]["picture"], RoadPicture);
    EXPECT_EQ(edit.states[3]["scene"], "Editor") << "Escape in a play-test goes back to the editor";

    // Played to the end, the level hands back to the editor, and the player's progress stays.
    std::string swipes;
    // Turns the answer into script lines, each swipe followed by a 0.4 second wait so that the
    // tile comes to rest before the next one.
    for (const auto& swipe : edit.states[0]["editor"]["answer"]) swipes += "swipe " + swipe.get<std::string>() + "\nwait 0.4\n";
    // The answer comes from the first run, and this is a new process. It still fits because the
    // same drawing with the same untouched seed is shuffled to the same start.
    const Edit done = Editor(folder, "new.json",
                             std::string(PaintRoad) + "tap solveButton\ntap playTestButton\nwait-until menuPanel\n"
                                 "tap menuPanel\n" + swipes + "wait-until nextLevelButton 10\nstate\n"
                                 "tap nextLevelButton\nwait-until playTestButton\nstate\n");
    ASSERT_EQ(done.run.status, 0) << done.run.err;
    ASSERT_EQ(done.states.size(), 2u);
    EXPECT_TRUE(done.states[0]["complete"]);
    // The play-test calls itself level 1, yet the settings must still say 40, even with the level
    // complete.
    EXPECT_EQ(done.states[0]["settings"]["current level"], 40);
    EXPECT_EQ(done.states[1]["scene"], "Editor");
    EXPECT_EQ(TempFolder::Read(folder.path / "data" / "prefs.json"), PlayersPrefs);

    // A reload plays the drawing again; SKIP shows no video and goes back to the editor.
    const Edit skipped = Editor(folder, "new.json",
                                std::string(PaintRoad) + "tap playTestButton\nwait-until menuPanel\ntap menuPanel\n"
                                    "swipe right\nwait 0.4\ntap reloadButton\nstate\ntap menuPanel\ntap skipButton\n"
                                    "wait-until playTestButton\nstate\n");
    ASSERT_EQ(skipped.run.status, 0) << skipped.run.err;
    ASSERT_EQ(skipped.states.size(), 2u) << skipped.run.out;
    EXPECT_EQ(skipped.states[0]["scene"], "Game");
    EXPECT_EQ(skipped.states[0]["size"], (std::vector<int>{4, 5}));
    // A swipe was made before the reload, so zero shows that the count starts again with the
    // board.
    EXPECT_EQ(skipped.states[0]["moves"], 0);
    EXPECT_EQ(skipped.states[1]["scene"], "Editor");
    EXPECT_EQ(skipped.states[1]["editor"]["picture"], RoadPicture);
    EXPECT_EQ(TempFolder::Read(folder.path / "data" / "prefs.json"), PlayersPrefs);
}

// A play-test is the drawing's level 1, not the pack's: its best is the solver's count for the
// drawing, or none before a solve, and the first level's guide stays away.
TEST(Editor, PlayTestShowsTheDrawingsOwnBestAndNoGuide) {
    TempFolder folder;
    // Seed 2 shuffles the road to a start whose fewest (5) is not the shipped level 1's.
    const Edit edit = Editor(folder, "new.json",
                             std::string(PaintRoad) +
                                 "tap seedPlusButton\ntap solveButton\nstate\ntap playTestButton\nwait-until menuPanel\n"
                                 "tap menuPanel\nstate\nkey escape\nwait-until playTestButton\ntap seedPlusButton\n"
                                 "tap playTestButton\nwait-until menuPanel\ntap menuPanel\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 3u) << edit.run.out;
    const int fewest = edit.states[0]["editor"]["fewest"];
    // If the drawing's best were also 3, the check of the play-test's best below would pass even
    // when the game showed the pack's number.
    ASSERT_NE(fewest, 3) << "the case needs a best apart from the shipped level 1's";
    EXPECT_EQ(edit.states[1]["scene"], "Game");
    EXPECT_EQ(edit.states[1]["fewest"], fewest);
    EXPECT_FALSE(edit.states[1]["guide"]) << "a designer's data folder has finished nothing, yet no guide";
    EXPECT_EQ(edit.states[2]["scene"], "Game");
    // Changing the seed makes a new start, so the count from the earlier solve no longer holds and
    // must not be shown.
    EXPECT_TRUE(edit.states[2]["fewest"].is_null()) << "the new seed's start was never solved";
    EXPECT_FALSE(edit.states[2]["guide"]);
}

TEST(Editor, SavesACompleteLevelTheToolAcceptsAndOpensItAgain) {
    TempFolder folder;
    const Edit edit = Editor(folder, "mine.json", std::string(PaintRoad) + "tap saveButton\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    const nlohmann::json& saved = edit.states.at(0)["editor"];
    // The script never shuffles: saving makes the start itself, with the seed the editor begins
    // with.
    EXPECT_EQ(saved["status"], "saved, seed 1");
    EXPECT_FALSE(saved["modified"]);
    const ShellRun check = Shell(folder.path, Tool("check mine.json"));
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    // The tool reads the file on its own and finds the same two ends as the editor's message for
    // this road.
    EXPECT_EQ(check.out, "mine.json: ok start [1, 0] finish [1, 4]\n");

    // Opened again, the level comes back with the start it was saved with.
    const Edit again = Editor(folder, "mine.json", "wait-until saveButton\nstate\ntap saveButton\nstate\n");
    ASSERT_EQ(again.run.status, 0) << again.run.err;
    const nlohmann::json& reopened = again.states.at(0)["editor"];
    EXPECT_EQ(reopened["picture"], RoadPicture);
    // This run knows only the file, so an equal start shows that the layout itself was written and
    // not shuffled afresh on opening.
    EXPECT_EQ(reopened["start"], saved["start"]);
    EXPECT_TRUE(reopened["shuffled"]);
    EXPECT_FALSE(reopened["modified"]);
    EXPECT_EQ(again.states.at(1)["editor"]["status"], "saved with the start it was opened with")
        << "the file keeps no seed, so none is claimed for its start";

    // A drawing that is not yet a level is kept as a draft, and says so.
    const Edit draft = Editor(folder, "draft.json", "wait-until saveButton\ntap saveButton\nstate\n");
    ASSERT_EQ(draft.run.status, 0) << draft.run.err;
    // Searching backwards from position 0 can match only at the very beginning, so this tests the
    // prefix and leaves the reason after it open.
    EXPECT_EQ(draft.states.at(0)["editor"]["status"].get<std::string>().rfind("saved as a draft: ", 0), 0u);
    // The draft is written to disk even though the tool's check fails it with status 1.
    EXPECT_EQ(Shell(folder.path, Tool("check draft.json")).status, 1);
}

// Looks in the list of what can be tapped now, which is narrower than being on the screen: a cell
// under a question is missing from it.
bool Tappable(const nlohmann::json& state, const std::string& name) {
    for (const auto& label : state["tappable"]) {
        if (label == name) return true;
    }
    return false;
}

// The script goes through the question twice: closing the window asks, Escape cancels, a second
// Escape asks again, and the cancel button ends it. The mine painted afterwards shows that the
// editor takes strokes again.
TEST(Editor, AsksBeforeAClosingOrEscapeLosesUnsavedChangesAndCancelGoesBackToTheDrawing) {
    TempFolder folder;
    const Edit edit = Editor(folder, "mine.json",
                             std::string(PaintRoad) +
                                 "window close\nstate\nkey escape\nstate\nkey escape\nstate\ntap closeCancelButton\n"
                                 "tap mineBrush\ntap cell 3 3\nstate\n");
    ASSERT_EQ(edit.run.status, 0) << edit.run.err;
    ASSERT_EQ(edit.states.size(), 4u) << edit.run.out;
    const nlohmann::json& asked = edit.states[0];
    EXPECT_EQ(asked["scene"], "Editor");
    EXPECT_EQ(asked["editor"]["question"], "Save changes to mine.json?");
    for (const char* button : {"closeSaveButton", "closeDiscardButton", "closeCancelButton"}) {
        EXPECT_TRUE(Tappable(asked, button)) << button;
    }
    EXPECT_FALSE(Tappable(asked, "cell 1 1")) << "the question stands over the board";
    EXPECT_TRUE(edit.states[1]["editor"]["question"].is_null()) << "Escape on the question cancels it";
    EXPECT_EQ(edit.states[2]["editor"]["question"], "Save changes to mine.json?") << "Escape asks too";
    const nlohmann::json& back = edit.states[3]["editor"];
    EXPECT_TRUE(back["question"].is_null());
    EXPECT_EQ(back["picture"][1], "o=om") << "cancelled, the drawing goes on";
    EXPECT_TRUE(back["modified"]);
    // Neither asking nor cancelling may write the file.
    EXPECT_FALSE(fs::exists(folder.path / "mine.json"));

    // A close in a play-test brings the editor back to ask there.
    const Edit testing = Editor(folder, "mine.json",
                                std::string(PaintRoad) + "tap playTestButton\nwait-until menuPanel\nwindow close\n"
                                                         "wait-until closeCancelButton\nstate\n");
    // The window is closed while the game scene is up; the question must still appear, and in the
    // editor, with the unsaved drawing intact.
    ASSERT_EQ(testing.run.status, 0) << testing.run.err;
    ASSERT_EQ(testing.states.size(), 1u) << testing.run.out;
    EXPECT_EQ(testing.states[0]["scene"], "Editor");
    EXPECT_EQ(testing.states[0]["editor"]["question"], "Save changes to mine.json?");
    EXPECT_EQ(testing.states[0]["editor"]["picture"], RoadPicture);
}

// The three runs build on each other: the first must leave no file, the second writes mine.json,
// and the third opens that file as an unchanged drawing.
TEST(Editor, ClosesAsAnsweredAndAtOnceWithNothingUnsaved) {
    TempFolder folder;
    // DON'T SAVE ends the program and leaves no file; nothing after the answer runs.
    const Edit discarded = Editor(folder, "mine.json", std::string(PaintRoad) + "window close\ntap closeDiscardButton\nstate\n");
    EXPECT_EQ(discarded.run.status, 0) << discarded.run.err;
    // The script asks for a state after the answer, so having none shows that the program ended
    // before reaching that step.
    EXPECT_TRUE(discarded.states.empty()) << discarded.run.out;
    EXPECT_FALSE(fs::exists(folder.path / "mine.json"));

    // SAVE writes the level as the SAVE button does, then ends the program.
    const Edit saved = Editor(folder, "mine.json", std::string(PaintRoad) + "window close\ntap closeSaveButton\nstate\n");
    EXPECT_EQ(saved.run.status, 0) << saved.run.err;
    EXPECT_TRUE(saved.states.empty()) << saved.run.out;
    // The tool's check shows that the closing save wrote a full level and not a draft.
    const ShellRun check = Shell(folder.path, Tool("check mine.json"));
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    // Opened again and unchanged: Escape does nothing and a close ends the program at once.
    const Edit unchanged = Editor(folder, "mine.json", "wait-until saveButton\nkey escape\nstate\nwindow close\nstate\n");
    EXPECT_EQ(unchanged.run.status, 0) << unchanged.run.err;
    // One state of the two asked for: the first follows the Escape that did nothing, and the close
    // ended the program before the second.
    ASSERT_EQ(unchanged.states.size(), 1u) << unchanged.run.out;
    EXPECT_EQ(unchanged.states[0]["scene"], "Editor");
    EXPECT_TRUE(unchanged.states[0]["editor"]["question"].is_null());
}

// The file is valid JSON but holds no level. The program has to stop with status 2 and name the
// file before the script runs, so no state is printed.
TEST(Editor, RefusesAFileItCannotReadAsALevel) {
    TempFolder folder;
    folder.Write("broken.json", "{\"size\": 3}");
    const Edit edit = Editor(folder, "broken.json", "state\n");
    EXPECT_EQ(edit.run.status, 2);
    EXPECT_NE(edit.run.err.find("broken.json"), std::string::npos) << edit.run.err;
    EXPECT_TRUE(edit.states.empty());
}

}  // namespace
