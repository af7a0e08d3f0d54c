/*
 * Checks how text typed or pasted into the level editor changes its drawing, and how a solve
 * reports back. The document tests work on an EditorSession without a scene and read the outcome
 * from the draft and the status line. The solve test builds the whole editor scene and steps
 * frames until the controller stops solving, then compares the session's answer with the text
 * shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "content/EditorScene.h"
#include "content/GameServices.h"
#include "flow/EditorController.h"
#include "flow/EditorDocument.h"
#include "flow/SceneNames.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "support/LevelPicture.h"

namespace railslide::testing {
namespace {

// A road up the second column: a level once it is shuffled.
Level RoadUpTheSecondColumn() { return LevelFromPicture({"oFoo", "o=oo", "o=oo", "o=oo", ".Soo"}); }

// The document is built from the session and the seeds, so both must stay declared above it:
// members are initialised in the order of declaration.
struct EditorDocumentTest : ::testing::Test {
    EditorSession session{LevelDraft(RoadUpTheSecondColumn()), "drawing.json"};
    platform::Random seeds{5};
    EditorDocument document{session, seeds};
};

TEST_F(EditorDocumentTest, ATypedSeedShufflesOnlyWhenItIsAWholeNumber) {
    struct Case {
        const char* text;
        bool shuffles;
    };
    // The last is 2^64, one past the largest seed.
    for (const Case& typed : {Case{"", false}, Case{"12a", false}, Case{"-3", false}, Case{"18446744073709551616", false},
                              Case{"42", true}}) {
        SCOPED_TRACE(typed.text);
        // Cleared each round, so a refused text that should leave the status empty is not judged
        // by an earlier message.
        session.status.clear();
        const std::uint64_t before = session.draft.Seed();
        EXPECT_EQ(document.SeedTyped(typed.text), typed.shuffles);
        if (typed.shuffles) {
            EXPECT_TRUE(session.draft.IsShuffled());
            EXPECT_EQ(session.status, "shuffled, seed " + std::to_string(session.draft.Seed()));
        } else {
            EXPECT_EQ(session.draft.Seed(), before);
            EXPECT_EQ(session.status, "");
        }
    }
}

TEST_F(EditorDocumentTest, APastedPictureReplacesTheDrawingAsOneEditAndAnythingElseIsRefused) {
    const std::string drawn = document.Picture();
    // A page's one-line answer: rows apart by slashes or spaces.
    EXPECT_TRUE(document.TakePicture("ooFo / o.=o  o==o/o=oo/oSoo"));
    // The slash with spaces around it and the double space each count as one break, giving five
    // rows and no empty one. Picture ends every row with a newline, the last included.
    EXPECT_EQ(document.Picture(), "ooFo\no.=o\no==o\no=oo\noSoo\n");
    EXPECT_EQ(session.status, "pasted a picture");

    // Pasting the picture it already has is no edit, so it returns false and adds nothing to undo.
    EXPECT_FALSE(document.TakePicture(document.Picture()));
    EXPECT_EQ(session.status, "the picture is the drawing already");
    EXPECT_FALSE(document.TakePicture("oFo/o=x"));
    EXPECT_EQ(session.status.rfind("not pasted: ", 0), 0u) << session.status;
    EXPECT_FALSE(document.TakePicture(std::string(100'000, 'o')));
    EXPECT_EQ(session.status, "not pasted: far too long for a picture");
    // A cancelled paste says nothing.
    EXPECT_FALSE(document.TakePicture(std::nullopt));
    // Still the message of the refusal before, since no text at all leaves the status alone.
    EXPECT_EQ(session.status, "not pasted: far too long for a picture");

    // A single undo reaches the first drawing, so the paste was one step and the four refusals
    // after it added none.
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(document.Picture(), drawn);
}

// A player's frames never wait for the solve: SOLVE answers in a later frame, once it ends.
TEST(EditorSolve, OnFramesThatDoNotWaitTheAnswerComesWhenTheSearchEnds) {
    platform::RecordingAudio audio;
    content::GameServices services(content::GameServices::Setup{.audio = &audio});
    platform::HeadlessRuntime rt;
    rt.answersWait = false;
    EditorSession session(LevelDraft(RoadUpTheSecondColumn()), "drawing.json");
    content::RegisterEditorScene(rt.scenes, session);
    ASSERT_TRUE(rt.scenes.LoadNow(SceneNames::Editor));
    rt.RunFor(1.0f);
    EditorController& editor = *EditorController::instance.Get();

    editor.SolveButton();
    // The search needs real time, which stepping frames does not give it, hence the sleep. The
    // bound of 10000 frames, at least ten seconds, turns a search that never ends into a failure
    // below instead of a hang.
    for (int frame = 0; frame < 10000 && editor.Solving(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rt.Step();
    }
    ASSERT_FALSE(editor.Solving());
    ASSERT_TRUE(session.solved);
    // The answer belongs to one version of the draft, and here the draft has not changed since the
    // search began.
    EXPECT_EQ(session.solvedVersion, session.draft.Version());
    EXPECT_EQ(session.solved->outcome, SolveResult::Outcome::Solved);
    // Only the start is compared, up to "swipe", so it fits both "fewest: 1 swipe" and "fewest: 3
    // swipes".
    EXPECT_EQ(editor.fewestText->text.rfind("fewest: " + std::to_string(session.solved->swipes.size()) + " swipe", 0), 0u)
        << editor.fewestText->text;
}

}  // namespace
}  // namespace railslide::testing
