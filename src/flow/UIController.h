#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/InstanceSlot.h"
#include "platform/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace railslide {

class LevelController;

// The game scene's interface: the caption, the tap-to-play overlay, the tutorial hints and
// the level-complete panel with its stars. It shows and hides scene objects and holds no
// game state.
class UIController : public platform::Component {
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
    platform::Text* levelText1 = nullptr;
    platform::Button* nextLevelButton = nullptr;
    // The stars' objects; their local scale scales the star images.
    std::vector<platform::Transform*> stars;

    void UpdateLevelText(int levelNumber);
    void ShowMenu();
    void HideMenu();
    void ShowGoldTutorialPanel();
    void ShowMinesTutorialPanel();
    void ShowLevelComplete();
    // Starts the stars' routine and returns at once.
    void EnableStars(int amount);
    void HideLevelComplete();

    // Button handlers.
    void NextLevelButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine StarsRoutine(int amount);

    platform::TweenHandle levelCompleteFade;
};

}  // namespace railslide
