#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "flow/CompletePanels.h"
#include "flow/FirstLevelGuide.h"
#include "flow/GameHud.h"
#include "flow/HintPlanner.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playfield/ILevelInterface.h"

namespace railslide {

class LevelController;

// The game scene's interface: the caption, the tap-to-play overlay, the tutorial hints, the
// level-complete panel with its stars, and the handlers of every button and key of the scene.
// It holds the scene's objects and hands them to its parts, each of one job: the HUD, the
// panels of an ending, the hint, the first level's guide. It holds no game state.
class UIController : public platform::Component, public ILevelInterface {
public:
    static platform::InstanceSlot<UIController> instance;

    // Set in the scene.
    LevelController* levelController = nullptr;
    platform::GameObject* menuPanel = nullptr;
    platform::GameObject* goldTutorialPanel = nullptr;
    platform::GameObject* minesTutorialPanel = nullptr;
    platform::GameObject* levelCompletePanel = nullptr;
    platform::CanvasGroup* levelCompleteCanvasGroup = nullptr;
    platform::GameObject* levelCompleteParticle = nullptr;
    platform::GameObject* shareButton = nullptr;
    platform::GameObject* reloadButton = nullptr;
    platform::GameObject* menuButton = nullptr;
    platform::GameObject* skipButton = nullptr;
    platform::GameObject* devPanel = nullptr;
    // The word after the last level of the pack, with what the run came to; it stays until
    // it is pressed.
    platform::GameObject* allLevelsDonePanel = nullptr;
    platform::Text* allLevelsDoneText = nullptr;
    platform::Text* allLevelsDoneFewestText = nullptr;
    platform::Text* levelText1 = nullptr;
    // The swipes made on this board and the fewest the level needs ("SWIPES 5", "FEWEST 3").
    platform::Text* movesText = nullptr;
    // On the level-complete panel: "SWIPES 5 / FEWEST 3", and "PERFECT!" when they match.
    platform::Text* levelCompleteSwipesText = nullptr;
    platform::Text* levelCompletePraiseText = nullptr;
    platform::Text* bestText = nullptr;
    // Off while there is nothing to take back, or nothing taken back to make again.
    platform::GameObject* undoButton = nullptr;
    platform::GameObject* redoButton = nullptr;
    // The next swipe of a shortest solution: the hint button, and the arrow it shows over the
    // tile to move (its sprite names the direction: "ArrowLeft" ...).
    platform::GameObject* nextMoveButton = nullptr;
    platform::Image* hintArrow = nullptr;
    // The first level's guide: a finger that swipes a tile next to the gap into it, and the
    // goal in one line. Shown until the first swipe, and never again once a level is finished.
    platform::Image* guideFinger = nullptr;
    platform::GameObject* guideCaption = nullptr;

    platform::Button* nextLevelButton = nullptr;
    platform::Text* nextLevelCaption = nullptr;
    // The star images of the level-complete panel, in display order; their rect transforms
    // scale with these.
    std::vector<platform::Transform*> stars;

    void UpdateLevelText(int levelNumber);
    void ShowMenu();
    void HideMenu();
    void ShowGoldTutorialPanel() override;
    void ShowMinesTutorialPanel() override;
    void ShowLevelComplete() override;
    void EnableStars(int amount) override;
    void HideLevelComplete() override;
    void LevelLoaded() override;
    void RoadCompleted() override;
    // Of `levels`, `finished` have a best count and `inFewest` of them match the fewest.
    void ShowAllLevelsDone(int finished, int levels, int inFewest);
    void AllLevelsDoneButton();

    void NextLevelButton();
    void OpenMenuButton();
    void MainMenuButton();
    void ReloadButton();
    void SkipLevelButton();
    void ShareButton();
    void ResetProgressButton();
    void PrevLevelButton();
    void NextLevelButtonDev();
    void HideDevPanelButton();
    void UndoButton();
    void RedoButton();
    void NextMoveButton();

    // The fewest swipes of the level being played, when the game it is played in knows them.
    static std::optional<int> FewestSwipes();
    // The direction of the hint on show ("left", "right", "up", "down"), or empty.
    std::string_view ShownHint() const { return hint.Shown(); }
    bool GuideShown() const { return guide.Shown(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Escape and Back leave for the menu; Enter and Space press tap to play or next level; R
    // reloads; Z and Backspace undo; Y (Shift+Z) redoes. Nothing while a prompt is up or the
    // scene fades.
    void UpdateKeys();
    // The road of the level on screen is complete: its ending plays or its panel shows.
    bool RoadComplete() const;
    void LoadDevLevel(int number);

    GameHud hud{*this};
    CompletePanels completePanels{*this};
    HintPlanner hint{*this};
    FirstLevelGuide guide{*this};
};

}  // namespace railslide
