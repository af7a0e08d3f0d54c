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
    // A level was built: whatever the last one left on screen (its ending's panel and stars)
    // goes, whichever way the new one came.
    virtual void LevelLoaded() = 0;
    // The road is complete: what would change the board or leave it stops taking presses now,
    // not when the panel shows.
    virtual void RoadCompleted() = 0;

protected:
    ~ILevelInterface() = default;
};

}  // namespace railslide
