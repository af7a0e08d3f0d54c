/*
 * Plays the running game through taps, keys, drags and swipes, and checks undo, redo, the swipe
 * count and the hint arrow against the board and the labels. A test adds its level, starts the
 * game and taps the menu panel before it swipes. The helpers let each slide end before they
 * return, since undo is refused while a tile moves. The hint tests build on the same fixture and
 * ask for a swipe, then compare it with the board's later behaviour or with the solver's own
 * answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "flow/FlowFixture.h"
#include "flow/HintSearch.h"
#include "grid/LevelSolver.h"
#include "platform/input/Input.h"
#include "playfield/CellBehaviour.h"
#include "support/FarBoards.h"

namespace railslide::testing {
namespace {

constexpr Index2 Right = Index2::right;
constexpr Index2 Left = Index2::left;
constexpr Index2 Up = Index2::up;
constexpr Index2 Down = Index2::down;

struct Undo : FlowFixture {
    // The fewest count goes into the database before the game starts, so the label has it from the
    // first frame on. Without an argument it stays unknown, which the label shows as a dash.
    void StartOnAWanderingLevel(std::optional<int> fewest = std::nullopt) {
        AddLevel(LevelFromPicture({"oFoo", "o.o=", "oSoo"}));
        database->GetLevelDBItem(1)->fewestSwipes = fewest;
        StartGame();
        ASSERT_TRUE(Tap("menuPanel"));
    }
    // The step lets a frame see the key, and settling ends the slide it began. Tests can therefore
    // press keys back to back without the second being refused.
    void PressKey(platform::Key key) {
        rt->input.PressKey(key);
        rt->Step();
        Settle();
    }
    std::string Moves() const { return Ui().movesText->text; }
    std::string Best() const { return Ui().bestText->text; }
    // Visibility is tested first, so a hidden button counts as not pressable whatever its
    // component says.
    bool Pressable(platform::GameObject* object) const {
        return object->ActiveInHierarchy() && object->GetComponent<platform::Button>()->interactable;
    }
};

TEST_F(Undo, TakesEverySwipeBackToTheStartLayoutExactly) {
    StartOnAWanderingLevel();
    const auto start = Board();
    const std::vector<Index2> swipes = {Left, Down, Right, Right, Up, Left};
    // Holds the start layout first, so seen[i] is the board after i swipes.
    std::vector<std::pair<std::vector<std::vector<int>>, Index2>> seen = {start};
    for (const Index2 d : swipes) {
        SwipeAndSettle(d);
        seen.push_back(Board());
    }
    ASSERT_EQ(Field().Moves(), 6);
    // A complete road refuses undo, so the six swipes must not finish the level or the loop below
    // would prove nothing.
    ASSERT_FALSE(Field().LevelCompleteStarted());
    // Counted after the six swipes, so that the undos alone make up the difference checked later.
    const int swipeSounds = audio.Count("swipe");

    // With i at 5 the first undo must give the board after five swipes; with i at 0 the sixth
    // gives the start layout.
    for (int i = 5; i >= 0; --i) {
        ASSERT_TRUE(Tap("undoButton"));
        Settle();
        EXPECT_EQ(Board(), seen[static_cast<std::size_t>(i)]) << "after undo " << 6 - i;
    }
    EXPECT_EQ(Field().Moves(), 0);
    EXPECT_EQ(audio.Count("swipe"), swipeSounds + 6) << "each undo slides with the swipe's sound";

    rt->Step();
    EXPECT_FALSE(Pressable(Ui().undoButton)) << "nothing left to take back";
    EXPECT_TRUE(Field().CanRedo());
}

TEST_F(Undo, RedoMakesAgainWhatUndoTookBackUntilANewSwipeOrAReload) {
    StartOnAWanderingLevel();
    rt->Step();
    EXPECT_FALSE(Pressable(Ui().undoButton)) << "off at 0 swipes";
    EXPECT_FALSE(Pressable(Ui().redoButton));
    SwipeAndSettle(Left);
    const auto afterLeft = Board();
    SwipeAndSettle(Down);
    const auto afterDown = Board();
    EXPECT_TRUE(Pressable(Ui().undoButton));
    EXPECT_FALSE(Pressable(Ui().redoButton)) << "nothing taken back yet";

    // The two presses take back Down, then Left. Redo below makes them again in the order they
    // were played: Left first, then Down.
    PressKey(platform::Key::Z);
    PressKey(platform::Key::Z);
    EXPECT_EQ(Field().Moves(), 0);
    EXPECT_FALSE(Pressable(Ui().undoButton));
    EXPECT_TRUE(Pressable(Ui().redoButton));
    ASSERT_TRUE(Tap("redoButton"));
    Settle();
    EXPECT_EQ(Board(), afterLeft);
    PressKey(platform::Key::Y);
    EXPECT_EQ(Board(), afterDown);
    EXPECT_EQ(Field().Moves(), 2);
    EXPECT_FALSE(Pressable(Ui().redoButton)) << "all made again";
    EXPECT_EQ(Moves(), "SWIPES 2");

    // A new swipe starts a new line: what was taken back is gone.
    PressKey(platform::Key::Z);
    // Makes sure there is something to redo, so that the check after the swipe shows the swipe
    // cleared it.
    ASSERT_TRUE(Field().CanRedo());
    SwipeAndSettle(Right);
    EXPECT_FALSE(Field().CanRedo());
    EXPECT_FALSE(Field().Redo());
    // The swipe emptied the redo list, so one more undo is needed to give the reload something to
    // forget.
    PressKey(platform::Key::Z);
    ASSERT_TRUE(Field().CanRedo());
    ASSERT_TRUE(Tap("reloadButton"));
    EXPECT_FALSE(Field().CanRedo()) << "a reload forgets it too";
}

TEST_F(Undo, KeysTakeASwipeBackToo) {
    StartOnAWanderingLevel();
    const auto start = Board();
    SwipeAndSettle(Left);
    SwipeAndSettle(Down);
    PressKey(platform::Key::Z);
    EXPECT_EQ(Field().Moves(), 1);
    PressKey(platform::Key::Backspace);
    EXPECT_EQ(Field().Moves(), 0);
    EXPECT_EQ(Board(), start);
}

TEST_F(Undo, WaitsForNoSlideAndNeverUndoesACompleteRoad) {
    AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    SwipeAndSettle(Up);
    const Vec2 from(270.0f, 480.0f);
    // A raw drag returns without settling, so the tile is still on its way when undo is tried.
    // SwipeAndSettle would have waited for it.
    rt->Drag(from, from + Vec2(0.0f, -100.0f), 4);
    ASSERT_FALSE(Field().isTouchActive) << "a tile is sliding";
    EXPECT_FALSE(Field().Undo());
    Settle();
    // Up and the drag make two; the refused undo took nothing off.
    EXPECT_EQ(Field().Moves(), 2);

    // Both swipes go back, because from the start layout a single Right completes the road.
    ASSERT_TRUE(Field().Undo());
    Settle();
    ASSERT_TRUE(Field().Undo());
    Settle();
    SwipeAndSettle(Right);
    ASSERT_TRUE(Field().LevelCompleteStarted());
    EXPECT_FALSE(Field().Undo());
    EXPECT_FALSE(Visible("undoButton"));
}

TEST_F(Undo, MovesCountSwipesAndUndosAndStartAfreshOnAReload) {
    StartOnAWanderingLevel(8);
    rt->Step();
    EXPECT_EQ(Moves(), "SWIPES 0");
    EXPECT_EQ(Best(), "FEWEST 8");
    SwipeAndSettle(Left);
    SwipeAndSettle(Down);
    EXPECT_EQ(Moves(), "SWIPES 2");
    ASSERT_TRUE(Tap("undoButton"));
    Settle();
    EXPECT_EQ(Moves(), "SWIPES 1");
    // An undo lowers the count instead of adding to it: two swipes less one is 1, and Down and
    // Right bring it to 3.
    SwipeAndSettle(Down);
    SwipeAndSettle(Right);
    EXPECT_EQ(Moves(), "SWIPES 3");
    ASSERT_TRUE(Tap("reloadButton"));
    ASSERT_TRUE(Tap("menuPanel"));
    rt->Step();
    EXPECT_EQ(Field().Moves(), 0);
    EXPECT_EQ(Moves(), "SWIPES 0");
    EXPECT_FALSE(Field().Undo()) << "a reload forgets the swipes";
}

TEST_F(Undo, ALevelWithoutAKnownFewestShowsNone) {
    StartOnAWanderingLevel();
    rt->Step();
    EXPECT_EQ(Best(), "FEWEST -");
}

}  // namespace
}  // namespace railslide::testing

namespace railslide::testing {
namespace {

// A type of its own gives these tests their own suite name while they keep the helpers above.
struct Hint : Undo {};

TEST_F(Hint, ShowsTheNextSwipeOfAShortestSolutionUntilTheBoardChanges) {
    StartOnAWanderingLevel();
    EXPECT_TRUE(Ui().ShownHint().empty());
    ASSERT_TRUE(Tap("nextMoveButton"));
    // One frame is enough here because frames wait for the search's answer; a later test turns
    // that waiting off.
    rt->Step();
    // Kept as a copy, since it is compared with a hint asked for after the board has changed and
    // come back.
    const std::string hint(Ui().ShownHint());
    ASSERT_FALSE(hint.empty());
    EXPECT_TRUE(Visible("hintArrow"));
    EXPECT_EQ(Ui().hintArrow->sprite, hint == "left" ? "ArrowLeft" : hint == "right" ? "ArrowRight" : hint == "up" ? "ArrowUp" : "ArrowDown");

    // A swipe other than the hint's puts it away; undoing it and asking again gives it back.
    const Index2 other = hint == "left" ? Down : Left;
    // The other swipe is Down when the hint is left, and Left for the remaining three, so it never
    // follows the hint.
    SwipeAndSettle(other);
    EXPECT_TRUE(Ui().ShownHint().empty());
    EXPECT_FALSE(Visible("hintArrow"));
    ASSERT_TRUE(Tap("undoButton"));
    Settle();
    ASSERT_TRUE(Tap("nextMoveButton"));
    rt->Step();
    EXPECT_EQ(Ui().ShownHint(), hint);
}

TEST_F(Hint, FollowedFromTheStartItSolvesTheLevelInTheFewestSwipes) {
    StartOnAWanderingLevel(8);
    int swipes = 0;
    // The limit of 20 ends the loop if the hints ever lead in a circle; the checks after it then
    // fail instead of the test hanging.
    while (!Field().LevelCompleteStarted() && swipes < 20) {
        ASSERT_TRUE(Tap("nextMoveButton"));
        rt->Step();
        const std::string_view hint = Ui().ShownHint();
        ASSERT_FALSE(hint.empty());
        SwipeAndSettle(hint == "left" ? Left : hint == "right" ? Right : hint == "up" ? Up : Down);
        ++swipes;
    }
    EXPECT_TRUE(Field().LevelCompleteStarted());
    EXPECT_EQ(swipes, 8);
    EXPECT_FALSE(Visible("nextMoveButton"));
    ASSERT_TRUE(WaitForLevelComplete());
    // Matching the fewest, 8 against 8, brings up the praise; the panel test at the end shows 3
    // against 1 leaving it hidden.
    EXPECT_EQ(Ui().levelCompleteSwipesText->text, "SWIPES 8 / FEWEST 8");
    EXPECT_TRUE(Visible("levelCompletePraiseText"));
}

// A player's frames never wait for the search: the arrow comes in a later frame, once it ends.
TEST_F(Hint, OnFramesThatDoNotWaitTheArrowComesWhenTheSearchEnds) {
    StartOnAWanderingLevel();
    rt->answersWait = false;
    ASSERT_TRUE(Tap("nextMoveButton"));
    // Each pass sleeps a real millisecond, so the search gets at least ten seconds before the test
    // gives up.
    for (int frame = 0; frame < 10000 && Ui().ShownHint().empty(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rt->Step();
    }
    EXPECT_FALSE(Ui().ShownHint().empty());
    EXPECT_TRUE(Visible("hintArrow"));
}

// Far from its start, a large level's board is past what the proof can search; the hint still
// shows the first swipe of a road.
TEST_F(Hint, ABoardFarFromTheStartStillGetsAnArrow) {
    const auto boards = FarBoards(RAILSLIDE_ASSETS_DIR, 1, 1, 300, 3);
    ASSERT_EQ(boards.size(), 1u);
    // Solves with the hint's own state limit, so this answer can stand as the one the arrow must
    // show. It has to be solved but not proven, or the board would not test the case.
    const SolveResult answer = LevelSolver::Solve(boards[0].level, HintSearch::ProofStates);
    ASSERT_EQ(answer.outcome, SolveResult::Outcome::Solved);
    ASSERT_FALSE(answer.proven) << "the board was meant to be beyond the hint's proof";
    AddLevel(boards[0].level);
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    Settle();
    ASSERT_TRUE(Tap("nextMoveButton"));
    rt->Step();
    EXPECT_EQ(Ui().ShownHint(), LevelSolver::DirectionName(answer.swipes.front()));
    EXPECT_TRUE(Visible("hintArrow"));
}

TEST_F(Undo, TheLevelCompletePanelComparesTheSwipesWithTheFewest) {
    AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
    database->GetLevelDBItem(1)->fewestSwipes = 1;
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    SwipeAndSettle(Up);
    // Up and Down are a detour from the start, so the road that one Right completes takes three
    // swipes here.
    SwipeAndSettle(Down);
    SwipeAndSettle(Right);
    ASSERT_TRUE(WaitForLevelComplete());
    EXPECT_EQ(Ui().levelCompleteSwipesText->text, "SWIPES 3 / FEWEST 1");
    EXPECT_FALSE(Visible("levelCompletePraiseText"));
}

}  // namespace
}  // namespace railslide::testing
