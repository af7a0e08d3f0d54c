/*
 * Drives LevelDraft the way an editor would: draw, paint in strokes, resize, paste, undo, then
 * open and save. Draw turns text into a draft and Picture turns the draft's solved layout back
 * into rows, so edits can be compared as drawings. A stroke runs from BeginStroke through its
 * Paint calls to EndStroke and counts as one step of undo. Other tests read the verdict on a
 * drawing and what saving does to the modified state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "grid/LevelDraft.h"
#include "grid/LevelFile.h"
#include "grid/LevelPicture.h"
#include "support/TempFolder.h"

namespace railslide {
namespace {

using testing::TempFolder;

// Rows come top first, so back() is the bottom row y = 0. Ends show as S and F even where the test
// drew plain road with '=', because the draft works them out itself.
std::vector<std::string> Picture(const LevelDraft& draft) { return LevelPicture::Draw(draft.Current(), draft.Current().items); }

LevelDraft Draw(std::string_view picture) {
    PictureParseResult parsed = LevelPicture::Parse(picture);
    EXPECT_TRUE(parsed) << parsed.error;
    return LevelDraft(std::move(*parsed.level));
}

TEST(LevelDraft, ResizeStaysWithinTheRulebooksSidesAndKeepsTheBottomLeft) {
    LevelDraft draft = Draw("o=o\n.=o\n");
    EXPECT_FALSE(draft.Resize({0, 2}));
    EXPECT_FALSE(draft.Resize({3, 17}));
    EXPECT_FALSE(draft.Resize({3, 2})) << "the same size is no edit";
    // Refused edits must not leave an undo step that does nothing.
    EXPECT_FALSE(draft.CanUndo());
    ASSERT_TRUE(draft.Resize({16, 16}));
    // New cells are plain tiles, added on the right and on top. The road now stops far below the
    // top row, so its foot is drawn as '=' and no longer as S.
    EXPECT_EQ(Picture(draft).back(), ".=oooooooooooooo");
    ASSERT_TRUE(draft.Resize({2, 1}));
    EXPECT_EQ(Picture(draft), std::vector<std::string>{".="});
    ASSERT_TRUE(draft.Undo());
    // Two resizes, two undos: the second also brings back the column and row that shrinking to 2 x
    // 1 cut away.
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Picture(draft), (std::vector<std::string>{"oFo", ".So"}));
}

TEST(LevelDraft, APastedDrawingReplacesTheWholeDrawingAsOneEdit) {
    LevelDraft draft = Draw("o=o\n.=o\n");
    // Wider and taller than the draft, so the paste has to change the size along with the tiles.
    Level pasted = LevelPicture::Parse("oFoo\noGoo\n.Soo\n").level.value();
    ASSERT_TRUE(draft.Replace(pasted));
    EXPECT_EQ(Picture(draft), (std::vector<std::string>{"oFoo", "oGoo", ".Soo"}));
    EXPECT_FALSE(draft.IsShuffled());
    EXPECT_FALSE(draft.Replace(pasted)) << "the drawing already";
    Level torn = pasted;
    // Leaves three columns of marks for a drawing four wide, a layout that does not match its
    // size.
    torn.extraProps.pop_back();
    EXPECT_FALSE(draft.Replace(torn));
    // One undo is enough, which also shows that the two refused pastes added no step.
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Picture(draft), (std::vector<std::string>{"oFo", ".So"}));
}

TEST(LevelDraft, AStrokeIsOneEditAndANewEditEndsTheRedo) {
    LevelDraft draft = Draw("ooo\nooo\n.oo\n");
    draft.BeginStroke({0, 1}, Brush::Fixed);
    EXPECT_TRUE(draft.Paint({0, 1}, Brush::Fixed));
    EXPECT_FALSE(draft.Paint({0, 1}, Brush::Fixed)) << "a cell already so is no change";
    EXPECT_TRUE(draft.Paint({1, 1}, Brush::Fixed));
    EXPECT_FALSE(draft.Paint({3, 1}, Brush::Fixed)) << "off the grid";
    draft.EndStroke();
    EXPECT_EQ(Picture(draft)[1], "##o");
    // Both painted cells go back together, since they belong to one stroke.
    ASSERT_TRUE(draft.Undo());
    EXPECT_EQ(Picture(draft)[1], "ooo");
    ASSERT_TRUE(draft.CanRedo());
    draft.BeginStroke({2, 2}, Brush::Road);
    draft.Paint({2, 2}, Brush::Road);
    draft.EndStroke();
    EXPECT_FALSE(draft.CanRedo());

    for (int i = 0; i < static_cast<int>(LevelDraft::MaxUndo) + 10; ++i) {
        draft.BeginStroke({1, 2}, Brush::Plain);
        // The cell starts plain and alternates between road and plain, so each stroke really
        // changes it. With the stroke before the loop that makes MaxUndo + 11 edits, 11 more than
        // can be kept.
        draft.Paint({1, 2}, i % 2 ? Brush::Plain : Brush::Road);
        draft.EndStroke();
    }
    int undone = 0;
    while (draft.Undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(LevelDraft::MaxUndo)) << "the oldest edits go first";
}

// The verdict says at once what the drawing's ends and marks alone rule out, before any search.
TEST(LevelDraft, TheVerdictNamesADrawingNoPlayerCouldWin) {
    LevelDraft draft = Draw("oFo\no=o\n.So\n");
    EXPECT_EQ(draft.Verdict(), "playable");
    draft.BeginStroke({1, 0}, Brush::Gold);
    draft.Paint({1, 0}, Brush::Gold);
    draft.EndStroke();
    EXPECT_EQ(draft.Verdict(), "cannot be won: gold on the entrance [1, 0], which the road never counts");
    EXPECT_TRUE(draft.IsPlayable()) << "the game would still load it";

    // The road's two ends are [0, 0] and [2, 0]. The check behind Message counts ends without
    // asking which row they are on, so it says ok, and only the verdict notices that the top is
    // never reached.
    LevelDraft sideways = Draw("ooo\n===\n=.=\n");
    EXPECT_EQ(sideways.Message(), "ok: entrance [2, 0], exit [0, 0]");
    EXPECT_EQ(sideways.Verdict(), "cannot be won: both ends of its road are on the bottom row, so it has no exit");
}

TEST(LevelDraft, ATileBrushClearsTheMarkAndAMarkBrushErasesFromItsOwnMark) {
    LevelDraft draft = Draw("oFo\noGo\n.So\n");
    // The first cell settles for the whole stroke whether a mark brush lays or erases.
    draft.BeginStroke({1, 1}, Brush::Gold);  // starts on gold: takes gold off
    draft.Paint({1, 1}, Brush::Gold);
    draft.Paint({1, 2}, Brush::Gold);  // no gold there: stays as it is
    draft.EndStroke();
    EXPECT_EQ(Picture(draft), (std::vector<std::string>{"oFo", "o=o", ".So"}));
    // The cell has no mine, so this stroke lays one. A single mine breaks the rule of none or two.
    draft.BeginStroke({1, 1}, Brush::Mine);
    draft.Paint({1, 1}, Brush::Mine);
    draft.EndStroke();
    EXPECT_EQ(draft.Verdict(), "cannot be played: it needs no mines or two, found 1");
    draft.BeginStroke({1, 1}, Brush::Road);
    // The tile is road already; what changes is that the mine goes, and the level is playable
    // again.
    draft.Paint({1, 1}, Brush::Road);
    draft.EndStroke();
    EXPECT_EQ(Picture(draft)[1], "o=o");
    EXPECT_TRUE(draft.IsPlayable());
}

TEST(LevelDraft, ANewFileIsAnEmptyDraftAndAFileThatIsNoLevelIsRefused) {
    TempFolder folder;
    std::string error;
    const auto fresh = LevelDraft::Open(folder.path / "new.json", error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(fresh->Size(), LevelDraft::NewSize);
    // Nothing is on disk yet, so a new draft counts as unsaved from the start.
    EXPECT_TRUE(fresh->Modified());
    // Valid JSON but not a level: the refusal must name the file.
    const auto broken = LevelDraft::Open(folder.Write("broken.json", "[1, 2]"), error);
    EXPECT_FALSE(broken);
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
}

TEST(LevelDraft, ASaveThatCannotBeWrittenSaysWhyAndStaysModified) {
    TempFolder folder;
    LevelDraft draft = Draw("oFo\no=o\n.So\n");
    std::string said;
    // The folder "missing" does not exist, so the write has to fail.
    EXPECT_FALSE(draft.Save(folder.path / "missing" / "level.json", said));
    EXPECT_FALSE(said.empty());
    EXPECT_TRUE(draft.Modified());
    ASSERT_TRUE(draft.Save(folder.path / "level.json", said)) << said;
    EXPECT_EQ(said.rfind("saved, seed ", 0), 0u) << said;
    EXPECT_FALSE(draft.Modified()) << "written, nothing is left to save";
    const LevelLoadResult loaded = LevelFile::Load(folder.path / "level.json");
    ASSERT_TRUE(loaded) << loaded.error << " : the game's own reader takes it";
    // The draft must hold the same start layout as the file it just wrote, or the two would differ
    // while the draft claims to be saved.
    EXPECT_EQ(loaded.level->itemsShuffled, draft.Current().itemsShuffled);
}

}  // namespace
}  // namespace railslide
