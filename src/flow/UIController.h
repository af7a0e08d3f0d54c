#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/InstanceSlot.h"
#include "platform/TweenHandle.h"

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
    platform::GameObject* levelCompleteParticle = nullptr;
    platform::GameObject* shareButton = nullptr;
    platform::GameObject* reloadButton = nullptr;
    platform::GameObject* menuButton = nullptr;
    platform::GameObject* skipButton = nullptr;
    platform::GameObject* devPanel = nullptr;
    std::vector<platform::Transform*> stars;

    // What the level-complete panel's canvas group and the caption's text show. The widgets
    // read them from here until the interface kit's canvas group and text take their place.
    float levelCompleteAlpha = 0.0f;
    std::string levelCaption;

    void UpdateLevelText(int levelNumber);
    void ShowMenu();
    void HideMenu();
    void ShowGoldTutorialPanel();
    void ShowMinesTutorialPanel();
    void ShowLevelComplete();
    // Starts the stars' routine and returns at once.
    void EnableStars(int amount);
    void HideLevelComplete();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine StarsRoutine(int amount);

    platform::TweenHandle levelCompleteFade;
};

}  // namespace railslide
