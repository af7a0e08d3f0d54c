#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/motion/TweenHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Template.h"

namespace railslide {

class LevelsDatabase;
class SettingsPanel;
class UILevelButton;

namespace platform {
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace platform

// The menu scene: the main page with the play button and the preview of the chosen cart, and
// the level page with one button per level. The pages swap through a small state machine;
// a press that arrives while a swap is running is ignored.
class MenuController : public platform::Component {
public:
    enum class MenuState { Main = 0, OpeningLevels = 1, Levels = 2, OpeningMain = 3 };

    static platform::InstanceSlot<MenuController> instance;

    platform::GameObject* playButton = nullptr;
    platform::CanvasGroup* mainCanvasRenderer = nullptr;
    LevelsDatabase* levelsDatabase = nullptr;
    platform::GameObject* levelsPanel = nullptr;
    platform::CanvasGroup* levelsCanvasGroup = nullptr;
    platform::RectTransform* levelsContainer = nullptr;
    platform::GridLayoutGroup* levelsContainerGrid = nullptr;
    platform::Template levelPrefab;
    std::vector<platform::GameObject*> skinPreviews;
    platform::AudioClip clickSound;
    SettingsPanel* settingsPanel = nullptr;
    // "Quit the game?", asked when the player steps back from the main page.
    platform::GameObject* quitPanel = nullptr;
    MenuState menuState = MenuState::Main;

    void OpenLevels();
    void OpenMain();
    void OpenStoreButton();
    void OpenSettingsButton();
    // Asks before the game ends; nothing where the game cannot end itself (a page).
    void AskQuit();
    void QuitYesButton();
    void QuitNoButton();
    static void UpdateSkinPreview();
    // Takes the cloud's progress text over as the player's progress and rebuilds the grid.
    void RetriveCloudData(const std::optional<std::string>& data);
    // Builds the level page again from the stored progress, which a progress code or another
    // copy of the game may have moved on.
    void ShowStoredProgress();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Escape and Back go one step back: the open question, store or settings close, the
    // level page goes to the main page, and the main page asks whether to quit. Enter and
    // Space press the button the page is about.
    void StepBack();
    void PressObvious();
    // The button of the level the player has got to, or null.
    UILevelButton* FurthestLevelButton() const;
    void ShowSkinPreview();
    void BuildGrid(std::int32_t lastLevel);
    void ClearGrid();
    void SignIn();
    void PlayClick();

    platform::TweenHandle levelsFade;
};

}  // namespace railslide
