/*
 * Runs the menu scene: keys, page swaps, the level grid and the cart preview. Start builds the
 * grid from the stored progress straight away and then signs in; cloud progress that arrives later
 * replaces the stored number and the grid. Page swaps are chains of tweens whose completion
 * callbacks move menuState on, and OpenLevels and OpenMain each accept only the one state they
 * start from, which is what keeps two swaps from overlapping.
 */
#include "menu/MenuController.h"

#include <algorithm>

#include "menu/DailyMenu.h"

#include "flow/KeyActions.h"
#include "flow/RatingManager.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "menu/PlayCloudDataManager.h"
#include "menu/SettingsPanel.h"
#include "menu/StoreUIController.h"
#include "menu/UILevelButton.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SocialPlatform.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/SkinCatalogue.h"

namespace railslide {

using namespace platform;

InstanceSlot<MenuController> MenuController::instance;

namespace {

constexpr float MainFadeOutSeconds = 0.4f;
constexpr float LevelsFadeSeconds = 0.2f;
constexpr float MainFadeInSeconds = 0.3f;

}  // namespace

void MenuController::Awake() { instance.Set(*this); }

void MenuController::OnDestroy() { instance.ClearIf(*this); }

void MenuController::Update() {
    // The store and the rating prompt, modal canvases over the menu, answer their own keys.
    if (!KeyActions::Heard(gameObject)) return;
    if (KeyActions::Back()) StepBack();
    else if (KeyActions::Press()) PressObvious();
}

// The checks run from what lies on top down to the page itself, so one key press undoes one thing.
// With nothing open and a swap under way, no branch matches and the key does nothing.
void MenuController::StepBack() {
    DailyMenu* daily = DailyMenu::instance.Get();
    if (daily && daily->PanelOpen()) {
        daily->CloseDailyButton();
    } else if (daily && daily->Making()) {
        daily->StopMaking();
    } else if (quitPanel && quitPanel->ActiveSelf()) {
        QuitNoButton();
    } else if (settingsPanel && settingsPanel->gameObject.ActiveSelf()) {
        settingsPanel->CloseButton();
    } else if (menuState == MenuState::Levels) {
        OpenMain();
    } else if (menuState == MenuState::Main) {
        AskQuit();
    }
}

// Follows the same order as StepBack, except that a level being made does not take the key; from
// the main page OpenLevels gives that level up itself.
void MenuController::PressObvious() {
    DailyMenu* daily = DailyMenu::instance.Get();
    if (daily && daily->PanelOpen()) {
        // Row 0 is today's level.
        daily->DayButton(0);
    } else if (quitPanel && quitPanel->ActiveSelf()) {
        QuitYesButton();
    } else if (settingsPanel && settingsPanel->gameObject.ActiveSelf()) {
        settingsPanel->CloseButton();
    } else if (menuState == MenuState::Main) {
        OpenLevels();
    } else if (menuState == MenuState::Levels) {
        if (UILevelButton* button = FurthestLevelButton()) button->ButtonClick();
    }
}

UILevelButton* MenuController::FurthestLevelButton() const {
    if (!levelsContainer) return nullptr;
    UILevelButton* furthest = nullptr;
    Transform& container = levelsContainer->transform;
    for (int i = 0; i < container.ChildCount(); ++i) {
        GameObject& child = container.GetChild(i).GetGameObject();
        // Buttons that ClearGrid has switched off are still children until the frame ends, so
        // inactive ones are passed over.
        UILevelButton* button = child.ActiveSelf() ? child.GetComponent<UILevelButton>() : nullptr;
        if (button && button->isOpened && (!furthest || button->id > furthest->id)) furthest = button;
    }
    return furthest;
}

void MenuController::AskQuit() {
    if (!quitPanel || !SystemServices::Instance().CanQuit()) return;
    PlayClick();
    quitPanel->SetActive(true);
}

void MenuController::QuitYesButton() {
    PlayClick();
    SystemServices::Instance().Quit();
}

void MenuController::QuitNoButton() {
    PlayClick();
    if (quitPanel) quitPanel->SetActive(false);
}

void MenuController::Start() {
    UpdateSkinPreview();

    const std::int32_t lastLevel = SettingsKeys::ReadLevelNumber(SettingsStore::Instance(), SettingsKeys::LastLevel);
    Log::Info("LAST LEVEL: " + std::to_string(lastLevel));
    // The stored progress is shown without waiting for the sign-in, which may fail or answer late.
    BuildGrid(lastLevel);

    if (levelsContainer && levelsContainerGrid) {
        const int columns = std::max(1, levelsContainerGrid->constraintCount);
        // Takes one gap off each column's share of the width: 1000 across 4 columns with a spacing
        // of 20 gives cells of 230, and four cells with three gaps take 980.
        const float side = levelsContainer->GetRect().width / static_cast<float>(columns) - levelsContainerGrid->spacing.x;
        Log::Info(ShortestText(side));
        levelsContainerGrid->cellSize = Vec2(side, side);
    }

    SignIn();
}

void MenuController::SignIn() {
    // The callbacks carry a handle instead of this, because they can run after the menu has been
    // destroyed.
    const Handle<MenuController> self(*this);
    SocialPlatform::Instance().Authenticate([self](bool success) {
        if (!success) {
            Log::Info("Fail Login");
            return;
        }
        Log::Info("Success Login");
        PlayCloudDataManager* cloud = PlayCloudDataManager::Instance.Get();
        if (!cloud) return;
        cloud->LoadFromCloud([self](const std::optional<std::string>& data) {
            // The player may have left the menu while the cloud was busy.
            if (MenuController* menu = self.Get()) menu->RetriveCloudData(data);
        });
    });
}

void MenuController::BuildGrid(std::int32_t lastLevel) {
    if (!levelsContainer || levelPrefab.IsEmpty()) return;
    // Without a database the count is 0, so the loop body can use levelsDatabase unchecked.
    const int count = levelsDatabase ? levelsDatabase->LevelsAmount() : 0;
    const SettingsStore& store = SettingsStore::Instance();
    for (int id = 0; id < count; ++id) {
        GameObject& copy = levelPrefab.Instantiate(&levelsContainer->transform);
        copy.name = "level " + std::to_string(id + 1);
        copy.transform.SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
        copy.transform.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.transform.SetLocalPosition(Vec3(0.0f, 0.0f, 0.0f));
        if (UILevelButton* button = copy.GetComponent<UILevelButton>()) {
            const LevelDBItem* item = levelsDatabase->GetLevelDBItem(id + 1);
            // Button ids count from 0, but level numbers in the store and the database count from
            // 1. A lastLevel of 3 opens ids 0, 1 and 2, which are levels 1 to 3.
            button->Init(id, id < lastLevel, SettingsKeys::ReadBestSwipes(store, id + 1),
                         item ? item->fewestSwipes : std::nullopt);
        }
    }
}

void MenuController::ClearGrid() {
    if (!levelsContainer) return;
    Transform& container = levelsContainer->transform;
    // Destroyed children stay in the list until the end of the frame, so counting upwards skips
    // none of them.
    for (int i = 0; i < container.ChildCount(); ++i) {
        GameObject& child = container.GetChild(i).GetGameObject();
        // Out of the layout now; the object itself goes at the end of the frame.
        child.SetActive(false);
        Destroy(child);
    }
}

void MenuController::RetriveCloudData(const std::optional<std::string>& data) {
    Log::Info("Cloud Data > " + data.value_or(std::string()));
    std::int32_t value = 0;
    if (data) {
        const std::optional<std::int32_t> parsed = PlayCloudDataManager::ParseProgress(*data);
        // Text that cannot be read leaves the stored progress and the grid as they were.
        if (!parsed) {
            Log::Info("Cloud Parsing Error");
            return;
        }
        value = *parsed;
    }
    // The cloud holds the number of finished levels, so 5 opens level 6. ParseProgress refuses the
    // largest int32, so adding one cannot overflow.
    const std::int32_t lastLevel = value + 1;
    SettingsStore::Instance().SetInt(SettingsKeys::LastLevel, lastLevel);
    // Clearing has to come before building, or the new buttons would be switched off and destroyed
    // with the old.
    ClearGrid();
    BuildGrid(lastLevel);
}

void MenuController::ShowStoredProgress() {
    ClearGrid();
    BuildGrid(SettingsKeys::ReadLevelNumber(SettingsStore::Instance(), SettingsKeys::LastLevel));
}

void MenuController::PlayClick() {
    if (clickSound) AudioService::Instance().Play(clickSound, 1.0f, 1.0f);
}

void MenuController::OpenLevels() {
    if (menuState != MenuState::Main) return;
    // The pack's page is a way off the level being made.
    if (DailyMenu* daily = DailyMenu::instance.Get()) daily->StopMaking();
    PlayClick();
    // Set before any tween starts, so a second press during the fade is turned away at the top.
    menuState = MenuState::OpeningLevels;
    if (playButton) {
        Transform& button = playButton->transform;
        // The button has collapsed after 0.3 seconds, and its width after 0.1 + 0.1, so both are
        // done before the 0.4 second fade brings in the level page.
        Tweens::ScaleY(button, 0.0f, 0.3f).SetEase(Ease::CircInOut);
        Tweens::ScaleX(button, 1.5f, 0.1f).OnComplete([&button] { Tweens::ScaleX(button, 0.0f, 0.1f); });
    }
    const auto showLevels = [this] {
        if (levelsPanel) levelsPanel->SetActive(true);
        // The state changes before the fade-in ends, so the player can already go back; levelsFade
        // is kept so that OpenMain can stop it.
        menuState = MenuState::Levels;
        if (levelsCanvasGroup) {
            levelsCanvasGroup->alpha = 0.0f;
            levelsFade = Tweens::Alpha(*levelsCanvasGroup, 1.0f, LevelsFadeSeconds);
        }
    };
    if (mainCanvasRenderer) {
        Tweens::Alpha(*mainCanvasRenderer, 0.0f, MainFadeOutSeconds).OnComplete(showLevels);
    } else {
        showLevels();
    }
}

void MenuController::OpenMain() {
    if (menuState != MenuState::Levels) return;
    PlayClick();
    menuState = MenuState::OpeningMain;
    const auto showMain = [this] {
        if (levelsPanel) levelsPanel->SetActive(false);
        if (playButton) {
            // OpenLevels shrank the button to nothing, so its scale has to be restored before the
            // main page fades in.
            playButton->transform.SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
            playButton->SetActive(true);
        }
        if (!mainCanvasRenderer) {
            // With no group to fade there is no completion callback, so the state has to be moved
            // on here or the menu would stay stuck in OpeningMain.
            menuState = MenuState::Main;
            return;
        }
        Tweens::Alpha(*mainCanvasRenderer, 1.0f, MainFadeInSeconds).SetEase(Ease::CubicInOut).OnComplete([this] {
            menuState = MenuState::Main;
        });
    };
    // Back may come while the page is still fading in; that fade must not fight the way out.
    levelsFade.Kill();
    if (levelsCanvasGroup) {
        Tweens::Alpha(*levelsCanvasGroup, 0.0f, LevelsFadeSeconds).OnComplete(showMain);
    } else {
        showMain();
    }
}

void MenuController::OpenStoreButton() { StoreUIController::OpenStore(); }

void MenuController::OpenSettingsButton() {
    if (menuState != MenuState::Main || !settingsPanel) return;
    PlayClick();
    settingsPanel->Open();
}

void MenuController::UpdateSkinPreview() {
    if (MenuController* menu = instance.Get()) menu->ShowSkinPreview();
}

void MenuController::ShowSkinPreview() {
    const SkinProduct* skin = SkinCatalogue::Instance().GetSelectedProduct(ProductKind::CharacterSkin);
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // function ends.
    const std::string& name = skin ? skin->skinPrefab.Name() : std::string();
    bool matched = false;
    for (GameObject* preview : skinPreviews) {
        if (!preview) continue;
        // A preview matches when its name contains the prefab's name. An empty name is ruled out
        // first, since find would report it in every preview.
        const bool match = !name.empty() && preview->name.find(name) != std::string::npos;
        preview->SetActive(match);
        matched = matched || match;
    }
    // With no skin selected or no preview matching, the first preview is shown so that the page is
    // not left without a cart.
    if (!matched && !skinPreviews.empty() && skinPreviews.front()) skinPreviews.front()->SetActive(true);
}

}  // namespace railslide
