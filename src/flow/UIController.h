#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "flow/HintSearch.h"
#include "grid/Index2.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/motion/TweenHandle.h"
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
// level-complete panel with its stars, and the handlers of every button of the scene. It
// shows and hides scene objects and holds no game state.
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

    // Whether a hint waits for the solver to finish in the frame it is asked for: right for
    // runtimes whose frames are not real time (tests, scripts), so that they play the same
    // every run. The window leaves the solver on its thread and shows the hint when it comes.
    static bool hintsWait;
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
    std::string_view ShownHint() const { return shownHint; }
    bool GuideShown() const { return guideShown; }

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
    // Undo, redo, hint, reload, skip and the menu: the buttons of a level being played.
    void ShowPlayButtons(bool visible);
    platform::Routine StarsRoutine(int amount);
    platform::Routine PulseRoutine(platform::Transform& tile);
    void UpdateHint();
    void ShowHint(Index2 direction);
    void HideHint();
    void LoadDevLevel(int number);
    bool GuideWanted() const;
    void ShowGuide();
    void HideGuide();
    platform::Routine GuideRoutine();

    platform::TweenHandle levelCompleteFade;
    platform::RoutineHandle starsMotion;
    // What the move texts show, so they are rebuilt only when it changes.
    int shownMoves = -1;
    int shownUndo = -1;
    int shownRedo = -1;
    std::optional<int> shownFewest;
    bool fewestShown = false;
    std::string_view shownHint;
    HintSearch hints;
    // A hint was asked for the board of this version and is on its way or on show.
    bool hintWanted = false;
    std::uint64_t hintVersion = 0;
    // The solution the hints follow, from the board of planVersion, planMoves swipes in.
    std::vector<Index2> plan;
    std::size_t planStep = 0;
    std::uint64_t planVersion = 0;
    int planMoves = 0;
    bool planValid = false;
    platform::Transform* pulsingTile = nullptr;
    platform::RoutineHandle pulse;
    bool guideShown = false;
    std::uint64_t guideVersion = 0;
    platform::RoutineHandle guideMotion;
    RoadGrid board;
};

}  // namespace railslide
