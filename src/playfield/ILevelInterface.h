#pragma once

namespace railslide {

// The panels the playfield opens while a level is played. The game scene's interface fills
// it; without one the level plays the same, unseen.
class ILevelInterface {
public:
    virtual void ShowGoldTutorialPanel() = 0;
    virtual void ShowMinesTutorialPanel() = 0;
    virtual void ShowLevelComplete() = 0;
    // Starts the stars' routine and returns at once.
    virtual void EnableStars(int amount) = 0;
    virtual void HideLevelComplete() = 0;

protected:
    ~ILevelInterface() = default;
};

}  // namespace railslide
