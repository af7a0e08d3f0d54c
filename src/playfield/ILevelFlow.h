#pragma once

namespace railslide {

// What the playfield asks of the game it is played in: which level this is and what comes
// after it. The game controller fills it; a playfield with nobody behind it (a bare test
// scene) plays level 0 and stops at the end of the level.
class ILevelFlow {
public:
    virtual int PlayedLevelNumber() const = 0;
    // The road is complete: the progress is kept from this moment.
    virtual void LevelSolved() = 0;
    // The player has seen the level's ending and asked for what comes next.
    virtual void LevelFinished() = 0;

protected:
    ~ILevelFlow() = default;
};

}  // namespace railslide
