// The menu by keyboard and wheel: Escape and Back step back one screen at a time, Enter and
// Space press the button the page is about, and the wheel scrolls the level grid.

#include <gtest/gtest.h>

#include "menu/LevelsScroll.h"
#include "menu/MenuFixture.h"
#include "menu/SettingsPanel.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/SystemServices.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

using State = MenuController::MenuState;

class MenuKeys : public railslide::testing::MenuFixture {
protected:
    MenuKeys() {
        SystemServices::Instance().SetQuitHook([this] { ++quits; });
    }
    ~MenuKeys() override { SystemServices::Instance().SetQuitHook(nullptr); }

    void Press(Key key) {
        rt->input.PressKey(key);
        rt->RunFor(0.8f);  // past every page's fade
    }
    bool Open(GameObject* panel) const { return panel && panel->ActiveInHierarchy(); }
    bool QuitAsked() const { return Open(Menu().quitPanel); }

    int quits = 0;
};

TEST_F(MenuKeys, EscapeStepsBackOneScreenAtATimeAndTheMainPageAsksBeforeQuitting) {
    OpenMenu();
    StoreUIController& store = Store();
    // The store's "how it works" card, over the store, over the main page.
    StoreUIController::OpenStore();
    store.HintButton();
    rt->Step();
    Press(Key::Escape);
    EXPECT_FALSE(Open(store.hintPanel));
    EXPECT_TRUE(Open(store.storePanel)) << "one step: the card only";
    Press(Key::Back);
    EXPECT_FALSE(Open(store.storePanel));

    Menu().OpenSettingsButton();
    rt->Step();
    ASSERT_TRUE(Open(&Menu().settingsPanel->gameObject));
    Press(Key::Escape);
    EXPECT_FALSE(Open(&Menu().settingsPanel->gameObject));
    EXPECT_FALSE(QuitAsked());

    ShowLevels();
    Press(Key::Escape);
    EXPECT_EQ(Menu().menuState, State::Main) << "the level page goes back to the main page";
    EXPECT_FALSE(QuitAsked());

    // The main page asks; a second Escape is "no", and nothing quits without a yes.
    Press(Key::Back);
    ASSERT_TRUE(QuitAsked());
    EXPECT_TRUE(IsShown("quitYesButton"));
    EXPECT_TRUE(IsShown("quitNoButton"));
    Press(Key::Escape);
    EXPECT_FALSE(QuitAsked());
    EXPECT_EQ(quits, 0);

    Press(Key::Escape);
    ASSERT_TRUE(QuitAsked());
    ASSERT_TRUE(Tap("quitNoButton"));
    rt->Step();
    EXPECT_FALSE(QuitAsked());
    EXPECT_EQ(quits, 0);
    Press(Key::Escape);
    ASSERT_TRUE(Tap("quitYesButton"));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.Contains("Quit"));
}

TEST_F(MenuKeys, EnterOnTheQuestionQuitsAndWithoutAWayToQuitNothingIsAsked) {
    OpenMenu();
    Press(Key::Escape);
    ASSERT_TRUE(QuitAsked());
    Press(Key::Enter);
    EXPECT_EQ(quits, 1);

    // A page cannot end itself: there Escape on the main page does nothing.
    SystemServices::Instance().SetQuitHook(nullptr);
    OpenMenu();
    Press(Key::Escape);
    EXPECT_FALSE(QuitAsked());
    EXPECT_EQ(Menu().menuState, State::Main);
}

TEST_F(MenuKeys, EnterAndSpacePressTheButtonThePageIsAbout) {
    settings->SetInt(SettingsKeys::LastLevel, 3);
    OpenMenu();
    Menu().OpenSettingsButton();
    rt->Step();
    Press(Key::Space);
    EXPECT_FALSE(Open(&Menu().settingsPanel->gameObject)) << "DONE";
    EXPECT_EQ(Menu().menuState, State::Main) << "the same press does one thing";

    StoreUIController::OpenStore();
    rt->Step();
    Press(Key::Enter);
    EXPECT_TRUE(Open(Store().storePanel)) << "the store has no one button to press";
    Press(Key::Escape);

    Press(Key::Enter);
    ASSERT_EQ(Menu().menuState, State::Levels) << "PLAY";
    rt->input.PressKey(Key::Space);
    rt->Step();
    EXPECT_TRUE(SceneLoader::Instance().IsLoading());
    EXPECT_EQ(settings->GetInt(SettingsKeys::CurrentLevel), 3) << "the furthest level the player has reached";
}

TEST_F(MenuKeys, TheWheelScrollsTheLevelGridWithinItsEnds) {
    OpenMenu();
    ShowLevels();
    const float end = Menu().levelsPanel->GetComponent<LevelsScroll>()->MaxOffset();
    ASSERT_GT(end, 600.0f);
    auto offset = [&] { return Menu().levelsContainer->anchoredPosition.y; };

    rt->input.Scroll({0.0f, -2.0f});  // two notches towards the player: further down the grid
    rt->Step();
    EXPECT_FLOAT_EQ(offset(), 240.0f);
    rt->input.Scroll({0.0f, 0.25f});  // a touchpad's quarter notch back
    rt->input.Scroll({0.0f, 0.25f});
    rt->Step();
    EXPECT_FLOAT_EQ(offset(), 180.0f) << "turns between two frames add up";
    rt->input.Scroll({0.0f, 10.0f});
    rt->Step();
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "not above the first row";
    rt->input.Scroll({0.0f, -100.0f});
    rt->Step();
    EXPECT_FLOAT_EQ(offset(), end) << "not below the last";

    // The main page has no grid to scroll.
    Press(Key::Escape);
    rt->input.Scroll({0.0f, 3.0f});
    rt->Step();
    EXPECT_FLOAT_EQ(offset(), end);
}

}  // namespace
