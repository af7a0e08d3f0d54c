#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace railslide {

class UIController;

// Decides which level is played: turns the stored progress into a level, hands it to the
// playfield and advances the progress when a level is finished.
class GameController : public platform::Component {
public:
    static platform::InstanceSlot<GameController> instance;

    UIController* uiController = nullptr;
    std::int32_t currentLevelNumber = 0;

    // 0 while there is no game controller.
    static int CurrentLevelNumber();
    static void OnLevelComplete();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartGame();
    int GetCurrentLevelNumber() const;
    void IncreaseCurrentLevel();
};

}  // namespace railslide
