#include "flow/UIController.h"

#include <string>

#include "flow/GameController.h"
#include "flow/LevelShare.h"
#include "flow/SceneNames.h"
#include "flow/SpecialLevels.h"
#include "platform/audio/AudioService.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ILevelFlow.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<UIController> UIController::instance;

namespace {

// Takes null, so a panel or button the scene does not set is simply passed over.
void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void PlayButtonClip() {
    AudioService& audio = AudioService::Instance();
    audio.Play(audio.buttonClip, 1.0f, 1.0f);
}

}  // namespace

void UIController::Awake() {
    instance.Set(*this);
    LevelController::levelInterface.Set(*this, *this);
    Show(shareButton, ShareService::Instance().IsEnabled());
}

void UIController::OnDestroy() {
    instance.ClearIf(*this);
    LevelController::levelInterface.ClearIf(*this);
}

void UIController::Update() {
    UpdateKeys();
    if (levelController) hint.Update(*levelController, hintArrow);
    guide.Update();
    hud.Update();
}

std::optional<int> UIController::FewestSwipes() {
    const ILevelFlow* game = LevelController::flow.Get();
    return game ? game->FewestSwipes() : std::nullopt;
}

void UIController::UndoButton() {
    if (levelController && !RoadComplete()) levelController->Undo();
}

void UIController::RedoButton() {
    if (levelController && !RoadComplete()) levelController->Redo();
}

void UIController::NextMoveButton() {
    if (levelController) hint.Ask(*levelController);
}

void UIController::UpdateLevelText(int levelNumber) { hud.UpdateLevelText(levelNumber); }

void UIController::ShowMenu() {
    guide.Hide();
    Show(menuPanel, true);
    hud.ShowPlayButtons(false);
}

void UIController::HideMenu() {
    Show(menuPanel, false);
    Show(goldTutorialPanel, false);
    Show(minesTutorialPanel, false);
    // A level solved as it loads has nothing left to press but its panel.
    hud.ShowPlayButtons(!RoadComplete());
    if (guide.Wanted()) guide.Show();
}

bool UIController::RoadComplete() const { return levelController && levelController->LevelCompleteStarted(); }

void UIController::ShowGoldTutorialPanel() {
    Show(minesTutorialPanel, false);
    Show(goldTutorialPanel, true);
}

// The playfield asks for the mines hint before the gold hint, so a level with both keeps gold.
void UIController::ShowMinesTutorialPanel() {
    // Together with ShowGoldTutorialPanel, which hides the mines panel, this makes gold win in
    // either order of calls.
    if (goldTutorialPanel && goldTutorialPanel->ActiveSelf()) return;
    Show(minesTutorialPanel, true);
}

void UIController::ShowLevelComplete() {
    completePanels.ShowLevelComplete();
    hud.ShowPlayButtons(false);
}

void UIController::HideLevelComplete() { completePanels.HideLevelComplete(); }

void UIController::LevelLoaded() { completePanels.LevelLoaded(); }

void UIController::RoadCompleted() { hud.ShowPlayButtons(false); }

void UIController::ShowAllLevelsDone(int finished, int levels, int inFewest) {
    completePanels.ShowAllLevelsDone(finished, levels, inFewest);
}

void UIController::AllLevelsDoneButton() {
    PlayButtonClip();
    completePanels.HideAllLevelsDone();
}

void UIController::EnableStars(int amount) { completePanels.EnableStars(amount); }

void UIController::NextLevelButton() {
    PlayButtonClip();
    if (levelController) levelController->NextLevel();
    // A second press of the same panel must not skip a level the player never saw.
    if (nextLevelButton) nextLevelButton->interactable = false;
}

// The buttons of a level being played go with its completed road, even where a tap lands in
// the frame they go in; Escape still leaves, since the ending is kept by then.
void UIController::OpenMenuButton() {
    if (!RoadComplete()) MainMenuButton();
}

void UIController::MainMenuButton() {
    const ILevelFlow* game = LevelController::flow.Get();
    SceneLoader::Instance().LoadScene(game ? game->LeaveScene() : SceneNames::Menu);
}

void UIController::ReloadButton() {
    if (RoadComplete()) return;
    if (ILevelFlow* game = LevelController::flow.Get()) game->ReloadLevel();
    PlayButtonClip();
}

void UIController::SkipLevelButton() {
    if (RoadComplete()) return;
    if (ILevelFlow* game = LevelController::flow.Get()) game->SkipLevel();
    PlayButtonClip();
}

void UIController::ShareButton() {
    PlayButtonClip();
    if (GameController::PlayingSpecial()) {
        const auto text = SpecialLevels::ShareText(SettingsStore::Instance(), ServiceSettings::Instance().makersPageUrl);
        if (text) {
            ShareService::Instance().Share(*text);
            return;
        }
    }
    // A play-test's drawing, like a designer's pack, shares its link; the shipped pack its text.
    const ILevelFlow* game = LevelController::flow.Get();
    const bool playTest = game && !game->StoresProgress();
    const Level* level = levelController ? levelController->level : nullptr;
    if (level && (playTest || LevelShare::PackSharesLinks()) && levelController) {
        const std::optional<std::string> text = LevelShare::Text(*level, LevelShare::LinkBase(), levelController->Moves(),
                                                                 FewestSwipes(), levelController->LevelCompleteStarted());
        if (text) return ShareService::Instance().Share(*text);
    }
    ShareService::Instance().Share();
}

}  // namespace railslide
