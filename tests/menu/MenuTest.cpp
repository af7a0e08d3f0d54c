/*
 * Drives the menu on a headless runtime and checks both what the player would see and what ends up
 * stored. A test usually writes the progress it needs into the settings, opens the menu, acts by
 * taps, drags or direct calls on the controller, and lets frames pass before it looks. The sound
 * and log recorders keep what came before, so tests clear them just ahead of the step they count.
 * The clipboard and paste hooks sit on shared service instances and are taken down again by the
 * test that sets them. The initialiser test needs no menu and builds its own runtime.
 */
#include <gtest/gtest.h>

#include <optional>

#include "menu/Initialiser.h"
#include "menu/MenuFixture.h"
#include "platform/core/Notices.h"
#include "platform/scene/IInitialisable.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::testing::MenuFixture;

namespace {

using State = MenuController::MenuState;

class MenuTest : public MenuFixture {};

TEST_F(MenuTest, FreshInstallOpensOnlyTheFirstLevel) {
    OpenMenu();
    EXPECT_TRUE(log.Contains("LAST LEVEL: 1"));
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 40u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const UILevelButton& b = *buttons[i];
        SCOPED_TRACE(b.gameObject.name);
        EXPECT_EQ(b.gameObject.name, "level " + std::to_string(i + 1));
        // Ids count from 0 while names and captions count from 1: the button with id 0 is "level
        // 1".
        EXPECT_EQ(b.id, static_cast<int>(i));
        const bool first = i == 0;
        EXPECT_EQ(b.isOpened, first);
        EXPECT_EQ(b.button->enabled, first) << "a locked level must not react";
        EXPECT_EQ(b.numberText->gameObject.ActiveSelf(), first);
        EXPECT_EQ(b.backgroundImage->sprite, first ? b.unlockedSprite : b.lockedSprite);
    }
    EXPECT_EQ(buttons[0]->numberText->text, "1");
}

// The progress goes out through the clipboard as a code and comes back in, on another
// device, by the merge rules; a damaged code changes nothing and says so.
TEST_F(MenuTest, SettingsCopyAndPasteTheProgressAsACode) {
    // This device is ahead on levels (6 against 3) but behind on level 5 (4 swipes against 2), so
    // the merge has to take one value from the code and keep the other.
    settings->SetInt(SettingsKeys::LastLevel, 6);
    SettingsKeys::RecordSwipes(*settings, 5, 4);
    OpenMenu();
    std::string copied;
    // Empty stands for a clipboard with nothing on it.
    std::optional<std::string> pasted;
    platform::ShareService::Instance().SetClipboardHook([&](std::string_view text) {
        copied = std::string(text);
        return true;
    });
    // The hook reads the local when the button is tapped, so changing `pasted` between taps
    // decides what the next paste delivers.
    platform::SystemServices::Instance().SetPasteHook([&](platform::SystemServices::PasteAnswer answer) { answer(pasted); });
    ASSERT_TRUE(Tap("settingsButton"));
    ASSERT_TRUE(Tap("copyProgressButton"));
    EXPECT_EQ(platform::Notices::Instance().Text(), "Progress code copied");
    ASSERT_FALSE(copied.empty());

    // Another device, further on in some levels and behind in others.
    folder.Write("prefs.json", R"({"settings_last level": "3", "settings_best-swipes-5": "2"})");
    // Reopens the player data so that the file just written takes effect; the menu is then opened
    // on that progress and shows 3 open levels.
    OpenPlayerData();
    OpenMenu();
    ASSERT_TRUE(Tap("settingsButton"));
    EXPECT_EQ(OpenCount(), 3);
    pasted = copied;
    // Changes the last character whatever it was: '0' becomes '2' and anything else becomes '0'.
    // The length stays the same, so the code has to be refused for its content.
    pasted->back() = pasted->back() == '0' ? '2' : '0';
    ASSERT_TRUE(Tap("pasteProgressButton"));
    EXPECT_EQ(platform::Notices::Instance().Text(),
              "The code is damaged: a letter is wrong or missing");
    EXPECT_EQ(LastLevel(), 3);
    pasted = copied;
    ASSERT_TRUE(Tap("pasteProgressButton"));
    EXPECT_EQ(platform::Notices::Instance().Text(), "Added levels up to 6");
    // Merging keeps the higher last level, 6 over 3, and the lower swipe count, 2 over 4.
    EXPECT_EQ(LastLevel(), 6);
    EXPECT_EQ(SettingsKeys::ReadBestSwipes(*settings, 5), 2) << "the better count stays";
    EXPECT_EQ(OpenCount(), 6) << "the level page shows the levels the code opened";
    pasted.reset();
    ASSERT_TRUE(Tap("pasteProgressButton"));  // nothing on the clipboard: nothing happens
    EXPECT_EQ(LastLevel(), 6);

    // The hooks refer to this test's locals and must not outlive them. Taking them down also sets
    // up the last check, copying with no clipboard to copy to.
    platform::ShareService::Instance().SetClipboardHook(nullptr);
    platform::SystemServices::Instance().SetPasteHook(nullptr);
    ASSERT_TRUE(Tap("copyProgressButton"));
    // Searching backwards from position 0 can match only at the very start, so this reads "the
    // notice begins with the prefix". What follows the prefix is left open.
    EXPECT_EQ(platform::Notices::Instance().Text().rfind("Progress code: ", 0), 0u);
}

// The number of open levels is the stored value held between 1 and 40: 0 and -3 still open the
// first level, and 41 and 1000 open no more than there are.
TEST_F(MenuTest, LastLevelDecidesWhichLevelsOpen) {
    struct Case {
        int lastLevel;
        int open;
    };
    // 41: what finishing the last of the 40 levels stores.
    for (const Case c : {Case{5, 5}, Case{40, 40}, Case{41, 40}, Case{0, 1}, Case{-3, 1}, Case{1000, 40}}) {
        SCOPED_TRACE(c.lastLevel);
        settings->SetInt(SettingsKeys::LastLevel, c.lastLevel);
        OpenMenu();
        EXPECT_EQ(OpenCount(), c.open);
        const auto buttons = Buttons();
        // Together with the count above, this proves that the open levels are the first ones in a
        // row, with no gap.
        for (int i = 0; i < c.open; ++i) EXPECT_TRUE(buttons[static_cast<std::size_t>(i)]->isOpened) << i;
    }
}

TEST_F(MenuTest, OpenLevelButtonStoresItsNumberAndLoadsTheGame) {
    settings->SetInt(SettingsKeys::LastLevel, 5);
    OpenMenu();
    ShowLevels();

    // Drops the sounds made on the way to the level page, so the counts below belong to the level
    // buttons alone.
    audio.Clear();
    ASSERT_TRUE(Tap("level 7"));
    // Gives a wrongly started load 30 frames to show itself before the scene name is checked.
    rt->Step(30);
    EXPECT_EQ(settings->GetInt(SettingsKeys::CurrentLevel), 1) << "a locked level does nothing";
    EXPECT_EQ(rt->scenes.ActiveName(), "Menu");
    EXPECT_EQ(audio.Count("button"), 0);

    ASSERT_TRUE(Tap("level 3"));
    EXPECT_EQ(settings->GetInt(SettingsKeys::CurrentLevel), 3);
    // The same number as the player's data holds it: as text, under the settings prefix.
    EXPECT_EQ(preferences->GetString("settings_current level"), "3");
    ASSERT_EQ(audio.Count("button"), 1);
    EXPECT_FLOAT_EQ(audio.played.back().volume, 1.0f);
    EXPECT_TRUE(SceneLoader::Instance().IsLoading());
    // The scene changes some frames after the tap, so the test waits for it, but with a limit: a
    // load that never ends fails here instead of hanging.
    EXPECT_TRUE(rt->RunUntil([this] { return rt->scenes.ActiveName() == "Game"; }, 120));
}

// The callback alters the layout before the cell side is worked out: 800 / 4 - 20 = 180. The
// shipped layout gives 880 / 4 - 30 = 190.
TEST_F(MenuTest, CellSideIsAQuarterOfTheWidthLessTheSpacing) {
    OpenMenu([this] {
        Menu().levelsContainer->sizeDelta.x = 800.0f;
        Menu().levelsContainerGrid->spacing = Vec2(20.0f, 20.0f);
    });
    EXPECT_TRUE(log.Contains("180"));
    EXPECT_EQ(Menu().levelsContainerGrid->cellSize, Vec2(180.0f, 180.0f));

    log.Clear();
    OpenMenu();
    EXPECT_TRUE(log.Contains("190")) << "the shipped layout: 880 wide, spacing 30";
}

// Follows one trip to the level page and back by direct calls, stopping the clock inside each
// transition. Presses that the current state doesn't accept must change neither the state nor the
// sound count.
TEST_F(MenuTest, PagesSwapThroughTheStateMachine) {
    OpenMenu();
    MenuController& menu = Menu();
    audio.Clear();

    menu.OpenMain();
    EXPECT_EQ(menu.menuState, State::Main) << "back from the main page does nothing";

    menu.OpenLevels();
    menu.OpenLevels();
    EXPECT_EQ(menu.menuState, State::OpeningLevels);
    EXPECT_EQ(audio.Count("button"), 1) << "the second press is ignored";

    rt->RunFor(0.2f);
    // The wide tolerance accepts the button anywhere near the end of its shrinking; the exact zero
    // is checked 0.12 s later.
    EXPECT_NEAR(menu.playButton->transform.LocalScale().x, 0.0f, 0.35f) << "widened then shrinking";
    rt->RunFor(0.12f);
    EXPECT_FLOAT_EQ(menu.playButton->transform.LocalScale().y, 0.0f);
    EXPECT_FLOAT_EQ(menu.playButton->transform.LocalScale().x, 0.0f);
    EXPECT_FALSE(menu.levelsPanel->ActiveSelf());

    rt->RunFor(0.1f);
    // About 0.42 s after the press the state is already Levels although the page is still fading
    // in. That is why the back press below is accepted.
    ASSERT_EQ(menu.menuState, State::Levels);
    EXPECT_TRUE(menu.levelsPanel->ActiveSelf());
    EXPECT_LT(menu.levelsCanvasGroup->alpha, 1.0f) << "still fading in";

    menu.OpenMain();
    EXPECT_EQ(menu.menuState, State::OpeningMain) << "back during the fade-in starts at once";
    // Lands between the two halves of the way back: the level page is gone and the play button has
    // its full size again, but the main page is still fading in.
    rt->RunFor(0.22f);
    EXPECT_FALSE(menu.levelsPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(menu.levelsCanvasGroup->alpha, 0.0f);
    EXPECT_EQ(menu.playButton->transform.LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(menu.menuState, State::OpeningMain);
    menu.OpenLevels();
    EXPECT_EQ(menu.menuState, State::OpeningMain) << "play during the main page's fade-in is ignored";

    rt->RunFor(0.32f);
    EXPECT_EQ(menu.menuState, State::Main);
    EXPECT_FLOAT_EQ(menu.mainCanvasRenderer->alpha, 1.0f);
    // One sound for the way there and one for the way back; the three ignored presses added none.
    EXPECT_EQ(audio.Count("button"), 2);
}

TEST_F(MenuTest, TheStoreButtonOnlyOpensTheStore) {
    OpenMenu();
    MenuController& menu = Menu();
    audio.Clear();
    EXPECT_FALSE(IsShown("storePanel"));

    menu.OpenStoreButton();
    EXPECT_TRUE(IsShown("storePanel"));
    // The store lies over the main page and is not a menu state of its own.
    EXPECT_EQ(menu.menuState, State::Main);
    EXPECT_EQ(audio.Count("button"), 0) << "the page sound belongs to the page swaps";
}

TEST_F(MenuTest, PlayAndBackWorkByTouch) {
    OpenMenu();
    ShowLevels();
    EXPECT_TRUE(IsShown("level 1"));
    ASSERT_TRUE(Tap("backButton"));
    // Long enough for the whole way back, which the state machine test finds finished after 0.22 +
    // 0.32 = 0.54 s.
    rt->RunFor(0.6f);
    EXPECT_EQ(Menu().menuState, State::Main);
    EXPECT_FALSE(IsShown("levelsPanel"));
}

// The match is a case-sensitive substring search for the selected skin's name: "big Cart0 model"
// and "Cart0x" are shown, "cart0" is not. Several previews can be shown at once.
TEST_F(MenuTest, SkinPreviewShowsEveryNameThatContainsTheSkin) {
    OpenMenu();
    const SkinProduct* selected = catalogue->GetSelectedProduct(ProductKind::CharacterSkin);
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->skinPrefab.Name(), "Cart0");

    struct Case {
        std::vector<std::string> names;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {{"Cart1", "big Cart0 model", "Cart0"}, {false, true, true}},
        {{"Cart1", "cart0", "CART0"}, {true, false, false}},
        {{"Other", "Cart0x"}, {false, true}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> previews;
        for (const std::string& name : c.names) {
            previews.push_back(&GameObject::Create(name));
            // Starting hidden means that a preview found active was switched on by the update.
            previews.back()->SetActive(false);
        }
        Menu().skinPreviews = previews;
        MenuController::UpdateSkinPreview();
        for (std::size_t i = 0; i < previews.size(); ++i) {
            EXPECT_EQ(previews[i]->ActiveSelf(), c.shown[i]) << c.names[i];
        }
    }
}

TEST_F(MenuTest, SceneShowsThePreviewOfTheSelectedCart) {
    OpenMenu();
    ASSERT_EQ(Menu().skinPreviews.size(), 4u);
    for (GameObject* preview : Menu().skinPreviews) {
        // The shipped previews differ enough in name for exactly one to match the default skin.
        EXPECT_EQ(preview->ActiveSelf(), preview->name == "preview Cart0") << preview->name;
    }
}

TEST_F(MenuTest, SettingsPanelTogglesSoundAndVibration) {
    OpenMenu();
    EXPECT_FALSE(IsShown("settingsPanel"));
    ASSERT_TRUE(Tap("settingsButton"));
    ASSERT_TRUE(IsShown("settingsPanel"));

    ASSERT_TRUE(Tap("soundToggle"));
    EXPECT_FLOAT_EQ(settings->GetFloat(SettingsKeys::Volume), 0.0f);
    EXPECT_EQ(preferences->GetString("settings_volume"), "0");
    ASSERT_TRUE(Tap("soundToggle"));
    EXPECT_FLOAT_EQ(settings->GetFloat(SettingsKeys::Volume), 1.0f);

    // Resets the recorder so that the buzz count starts from zero: switching vibration off must
    // stay silent.
    audio.Clear();
    ASSERT_TRUE(Tap("vibrationToggle"));
    EXPECT_FALSE(settings->GetBool(SettingsKeys::Vibration));
    EXPECT_EQ(audio.vibrations, 0);
    ASSERT_TRUE(Tap("vibrationToggle"));
    EXPECT_TRUE(settings->GetBool(SettingsKeys::Vibration));
    EXPECT_EQ(audio.vibrations, 1) << "turning it on buzzes once to show it works";

    ASSERT_TRUE(Tap("closeSettingsButton"));
    EXPECT_FALSE(IsShown("settingsPanel"));
    EXPECT_TRUE(IsShown("playButton"));
}

TEST_F(MenuTest, LongGridScrollsAndADragOpensNothing) {
    OpenMenu();
    ShowLevels();
    // Opens every level first. On a locked button a release would load nothing anyway, and the
    // checks below would prove nothing about drags.
    for (UILevelButton* b : Buttons()) b->Init(b->id, true);
    // The grid follows the finger, so the release lands on the button the press began on.
    Menu().levelsContainerGrid->Arrange();
    const Vec2 start = RectTransform::Of(Buttons()[20]->gameObject).ScreenRect().Center();
    // 200 screen pixels upwards move the grid by 400 reference units. The grid sits at its top
    // beforehand, so the whole distance counts.
    rt->Drag(start, start + Vec2(0.0f, 200.0f), 10);
    rt->Step();
    EXPECT_FLOAT_EQ(Menu().levelsContainer->anchoredPosition.y, 400.0f) << "screen pixels are two reference pixels";
    EXPECT_FALSE(SceneLoader::Instance().IsLoading()) << "a drag is no tap";

    rt->Drag(start, start + Vec2(0.0f, 400.0f), 10);
    rt->Step();
    EXPECT_FALSE(SceneLoader::Instance().IsLoading());

    // With four cells to a row, level 40 is in the tenth and last row, and the tap can reach it
    // only because the drags moved the grid up.
    ASSERT_TRUE(Tap("level 40"));
    EXPECT_EQ(settings->GetInt(SettingsKeys::CurrentLevel), 40) << "scrolled into reach";
}

// Notes its tag in a list shared with the other instances, which makes the order of the Init calls
// visible. It holds the list by reference, so the list has to be declared first.
class Counted : public DataAsset, public IInitialisable {
public:
    explicit Counted(std::vector<int>& calls, int tag) : calls(calls), tag(tag) {}
    void Init() override { calls.push_back(tag); }
    std::vector<int>& calls;
    int tag;
};

TEST(InitialiserTest, InitialisesListedAssetsInOrderAndSkipsTheRest) {
    HeadlessRuntime runtime;
    std::vector<int> calls;
    Counted first(calls, 1), second(calls, 2);
    DataAsset plain;
    {
        SceneManager::ConstructionScope scope(runtime.scenes);
        Initialiser& initialiser = GameObject::Create("Initialiser").AddComponent<Initialiser>();
        // The list is filled after the component is added, still inside the scope, and the calls
        // must have happened once the scope closes, before any frame runs. The order is the list's
        // own, 2 then 1; the null entry and the asset without Init are passed over.
        initialiser.m_InitObjects = {&second, nullptr, &plain, &first};
    }
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    runtime.Step(3);
    EXPECT_EQ(calls.size(), 2u) << "once only";
}

TEST_F(MenuTest, MenuSceneMakesItsDatabaseTheGames) {
    // Makes sure that the change seen below is the work of opening the menu and was not there
    // already.
    ASSERT_NE(LevelsDatabase::instance, &database);
    OpenMenu();
    EXPECT_EQ(LevelsDatabase::instance, &database);
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 40);
}

}  // namespace

namespace {

// Eight levels, one for each row of the table below.
struct MenuBests : MenuFixture {
    MenuBests() : MenuFixture(8) {}
};

}  // namespace

TEST_F(MenuBests, FinishedLevelsShowTheirBestCountAndTheFewestEarnsABadge) {
    struct Case {
        int level;
        const char* stored;  // null: nothing stored
        // Empty when the fewest possible count isn't known; the player's count is then shown, but
        // no badge can be earned.
        std::optional<int> fewest;
        const char* shown;   // null: no count
        bool badge;
    };
    const Case cases[] = {
        {1, "3", 3, "3 SWIPES", true},
        {2, "5", 3, "5 SWIPES", false},
        {3, "1", std::nullopt, "1 SWIPE", false},
        {4, nullptr, 2, nullptr, false},
        {5, "abc", 2, nullptr, false},
        {6, "0", 2, nullptr, false},
        {7, "2", 4, nullptr, false},  // fewer than the level needs: a hand-edited file
        {8, "4", 4, nullptr, false},  // locked
    };
    for (const Case& c : cases) {
        database.GetLevelDBItem(c.level)->fewestSwipes = c.fewest;
        // Written as raw text past the settings, since the table needs values such as "abc" that
        // are no count at all.
        if (c.stored) preferences->SetString("settings_best-swipes-" + std::to_string(c.level), c.stored);
    }
    // Opens levels 1 to 7 and leaves 8 locked. Level 8 has a stored 4 against a fewest of 4, so
    // only the lock keeps its badge away.
    settings->SetInt(SettingsKeys::LastLevel, 7);
    OpenMenu();
    ShowLevels();
    const std::vector<UILevelButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const UILevelButton& b = *buttons[static_cast<std::size_t>(c.level - 1)];
        EXPECT_EQ(b.bestText->gameObject.ActiveSelf(), c.shown != nullptr);
        // A null `shown` can't be compared with a string, and the text of a hidden label doesn't
        // matter.
        if (c.shown) {
            EXPECT_EQ(b.bestText->text, c.shown);
        }
        EXPECT_EQ(b.perfectBadge->ActiveSelf(), c.badge);
    }
}
