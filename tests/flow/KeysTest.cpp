// The game scene by keyboard, and the pause when the window goes away: keys take the same
// paths as the swipes and buttons they stand for, with the same rules.

#include <gtest/gtest.h>

#include <optional>

#include "flow/FlowFixture.h"
#include "platform/input/Input.h"
#include "platform/services/SceneLoader.h"
#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"

namespace railslide::testing {
namespace {

using platform::Key;

// Helpers for driving a running level by key. Undo, Movable and Allowed work on the current field,
// so StartGame must have run before them.
struct Keys : FlowFixture {
    // The level must be added before StartGame. Its "=" piece starts two columns from the gap, so
    // no single slide can put it between F and S and finish the level by accident.
    void StartOnAWanderingLevel() {
        AddLevel(LevelFromPicture({"oFoo", "o.o=", "oSoo"}));
        AddSolvedLevels(1);
        StartGame();
    }
    // Runs just one frame after the key, so a slide it starts is still under way on return; call
    // Settle before reading the board.
    void Press(Key key) {
        rt->input.PressKey(key);
        rt->Step();
    }
    void Undo() {
        ASSERT_TRUE(Field().Undo());
        Settle();
    }
    // The tile that moves in direction d sits on the opposite side of the gap, hence the
    // subtraction: a slide left takes the tile to the right of the gap. A position without a cell
    // counts as not movable.
    bool Movable(Index2 d) const {
        const CellBehaviour* cell = Field().CellAt(CellBehaviour::EmptyCellPosition() - d);
        return cell && cell->IsMovable();
    }
    // Takes the first movable direction in the listed order. The fallback of left looks the same
    // as a real left, so it says nothing about whether a tile can move.
    Index2 Allowed() const {
        for (const Index2 d : {Index2::left, Index2::right, Index2::up, Index2::down})
            if (Movable(d)) return d;
        return Index2::left;
    }
    static Key KeyFor(Index2 d) {
        return d == Index2::left ? Key::Left : d == Index2::right ? Key::Right : d == Index2::up ? Key::Up : Key::Down;
    }
    // Reports a load of whichever scene; it does not check that it is the menu.
    bool MenuLoading() const { return platform::SceneLoader::Instance().IsLoading(); }
};

TEST_F(Keys, ArrowsAndWasdSlideATileAsTheMatchingSwipeDoes) {
    const struct {
        Key key;
        Index2 swipe;
    } cases[] = {{Key::Left, Index2::left}, {Key::A, Index2::left},   {Key::Right, Index2::right},
                 {Key::D, Index2::right},   {Key::Up, Index2::up},     {Key::W, Index2::up},
                 {Key::Down, Index2::down}, {Key::S, Index2::down}};
    for (const auto& c : cases) {
        const int key = static_cast<int>(c.key);
        // A first swipe, where one is needed, so the direction has a tile to slide.
        const std::optional<Index2> preludes[] = {std::nullopt, Index2::left, Index2::right, Index2::up, Index2::down};
        for (const std::optional<Index2> prelude : preludes) {
            // Each attempt adds the level again, so the database and preferences start afresh;
            // otherwise levels and progress from the earlier attempts would carry over.
            database = std::make_unique<LevelsDatabase>();
            OpenPreferences();
            StartOnAWanderingLevel();
            ASSERT_TRUE(Tap("menuPanel"));
            if (prelude) SwipeAndSettle(*prelude);
            if (Movable(c.swipe)) break;
        }
        // With no tile to slide, swipe and key would both leave the board alone and the comparison
        // would prove nothing.
        ASSERT_TRUE(Movable(c.swipe)) << "key " << key;
        // Read after the prelude, which may have counted as a move itself. With a count of 1 here,
        // the swipe makes 2, the undo goes back to 1 and the key makes 2 again.
        const int moves = Field().Moves();
        SwipeAndSettle(c.swipe);
        const auto bySwipe = Board();

        Undo();
        Press(c.key);
        Settle();
        EXPECT_EQ(Board(), bySwipe) << "key " << key;
        EXPECT_EQ(Field().Moves(), moves + 1) << "key " << key;
    }
}

TEST_F(Keys, SlideKeysKeepTheSwipesRules) {
    StartOnAWanderingLevel();
    // On the tap-to-play overlay a slide key starts the level as a swipe on it does.
    Press(Key::Left);
    EXPECT_FALSE(Visible("menuPanel"));
    Settle();
    // The press that closed the overlay also slid a tile; it was not used up by starting the
    // level.
    EXPECT_EQ(Field().Moves(), 1);

    // Not while a tile slides: the second key is lost, as a second swipe would be.
    Press(KeyFor(Allowed()));
    rt->Step();
    // Makes sure the slide is still running, or the four presses below would be ordinary moves.
    ASSERT_FALSE(Field().isTouchActive);
    // All four directions are tried, so whichever the new gap position would allow is covered. The
    // count goes from 1 to 2 for the first key alone.
    Press(Key::Left);
    Press(Key::Right);
    Press(Key::Up);
    Press(Key::Down);
    Settle();
    EXPECT_EQ(Field().Moves(), 2);

    // Not under a prompt.
    Rating().canvas->SetActive(true);
    rt->Step();
    // Up would change the board, Z would take back a move and R would reload, so the board and the
    // count together catch each of them.
    const auto board = Board();
    Press(Key::Up);
    Press(Key::Z);
    Press(Key::R);
    Settle();
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Field().Moves(), 2);
    EXPECT_FALSE(MenuLoading());
}

TEST_F(Keys, EnterPlaysRReloadsAndEnterGoesOnToTheNextLevel) {
    AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
    AddSolvedLevels(1);
    StartGame();
    ASSERT_TRUE(Visible("menuPanel"));
    Press(Key::Enter);
    EXPECT_FALSE(Visible("menuPanel")) << "tap to play";
    // A move that leaves the road unfinished, so there is something for the reload to reset.
    Press(Key::Up);
    Settle();
    ASSERT_EQ(Field().Moves(), 1);
    Press(Key::R);
    rt->Step(2);
    EXPECT_EQ(Field().Moves(), 0) << "reloaded";
    EXPECT_TRUE(Visible("menuPanel"));
    Press(Key::Space);
    // Slides the "=" on the left of the gap in between F and S, which completes the road in one
    // move.
    Press(Key::Right);
    Settle();
    ASSERT_TRUE(Field().LevelCompleteStarted());
    // These fall between the completed road and the level-complete panel, when a reload or undo
    // would throw away the win.
    Press(Key::Left);
    Press(Key::Z);
    Press(Key::R);
    Settle();
    EXPECT_TRUE(Field().LevelCompleteStarted()) << "no slide, undo or reload once the road is complete";
    ASSERT_TRUE(WaitForLevelComplete());
    Press(Key::Enter);
    rt->Step(30);
    EXPECT_EQ(LoadedLevel(), 2) << "next level";
}

TEST_F(Keys, EscapeAndBackGoToTheMenuUnlessAPromptIsOpen) {
    StartOnAWanderingLevel();
    Rating().canvas->SetActive(true);
    rt->Step();
    Press(Key::Enter);
    EXPECT_TRUE(Rating().IsOpen()) << "no stars chosen: nothing to send";
    // Puts the prompt away by hand to look at the overlay beneath it, then opens it again for the
    // Back key.
    Rating().canvas->SetActive(false);
    rt->Step();
    EXPECT_TRUE(Visible("menuPanel")) << "the prompt's Enter was no tap to play";
    Rating().canvas->SetActive(true);
    rt->Step();
    Press(Key::Back);
    EXPECT_FALSE(Rating().IsOpen()) << "not now";
    EXPECT_FALSE(MenuLoading()) << "one press, one step";

    // With the prompt gone, the next press reaches the game and leaves for the menu.
    Press(Key::Escape);
    EXPECT_TRUE(MenuLoading());
}

TEST_F(Keys, TheLevelCompletePanelStepsBackToTheMenuToo) {
    AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
    AddSolvedLevels(1);
    StartGame();
    Press(Key::Space);
    Press(Key::Right);
    ASSERT_TRUE(WaitForLevelComplete());
    Press(Key::Escape);
    EXPECT_TRUE(MenuLoading());
    // Solving level 1 stores 2 even though the player leaves by the menu instead of going on to
    // the next level.
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 2) << "the solved level counts";
}

TEST_F(Keys, LosingFocusPausesTheCartTheTweensAndTheSoundWhereTheyAre) {
    AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
    AddSolvedLevels(1);
    StartGame();
    Press(Key::Space);
    Press(Key::Up);
    Settle();
    Press(Key::Right);
    // The road is complete: the cart drives off and the panel fades in.
    ASSERT_TRUE(rt->RunUntil([&] { return audio.Playing("cartMovement") > 0; }, 240));
    // Lets the cart get under way, so the position taken next is one in the middle of its drive.
    rt->Step(10);
    PlayerController& cart = *PlayerController::instance.Get();
    const Vec3 at = cart.transform.Position();
    const int frame = platform::Time::FrameCount();

    rt->SetFocused(false);
    EXPECT_TRUE(rt->Paused());
    EXPECT_TRUE(audio.paused);
    rt->Step(120);
    EXPECT_EQ(cart.transform.Position(), at) << "the cart waits";
    EXPECT_EQ(platform::Time::FrameCount(), frame) << "no frame of the game ran";

    // Minimised while away: focus back is not enough.
    rt->SetVisible(false);
    // Visibility was lost first and only focus returns, so this fails if either one alone is
    // enough to resume.
    rt->SetFocused(true);
    rt->Step(30);
    EXPECT_TRUE(rt->Paused());
    EXPECT_EQ(cart.transform.Position(), at);
    EXPECT_TRUE(audio.paused);

    rt->SetVisible(true);
    // Checked before another step: the sound resumes with the window, not with the next game
    // frame.
    EXPECT_FALSE(audio.paused);
    rt->Step(2);
    EXPECT_NE(cart.transform.Position(), at) << "it goes on from where it was";
    // The 150 steps made while paused are not caught up; only the two after resuming count.
    EXPECT_EQ(platform::Time::FrameCount(), frame + 2);
    EXPECT_TRUE(log.Contains("Paused"));
    EXPECT_TRUE(log.Contains("Resumed"));
}

}  // namespace
}  // namespace railslide::testing
