#pragma once

#include <optional>

namespace railslide {

// The game a level is played in: which level this is, what comes after it, where its buttons
// lead and what it keeps of the player. The pack's game controller fills it, and so does a
// play-test of a drawing; a playfield with nobody behind it (a bare test scene) plays level 0
// and stops at the end of the level.
class ILevelFlow {
public:
    virtual int PlayedLevelNumber() const = 0;
    // The road is complete: the progress is kept from this moment.
    virtual void LevelSolved() = 0;
    // The player has seen the level's ending and asked for what comes next.
    virtual void LevelFinished() = 0;
    // The level on screen, from its start again.
    virtual void ReloadLevel() = 0;
    // The player asked to be past this level without solving it.
    virtual void SkipLevel() = 0;
    // Whether there is a level to be past: a daily or endless level is not skipped, so its
    // SKIP is not offered.
    virtual bool MaySkip() const { return true; }
    // Where the menu button and Escape go.
    virtual const char* LeaveScene() const = 0;
    // The caption of the button on the level's ending, which says where it leads.
    virtual const char* NextCaption() const { return "NEXT LEVEL"; }
    // The fewest swipes of the level in play, when they are known.
    virtual std::optional<int> FewestSwipes() const = 0;
    // Whether what is played here is the player's own progress: the first level's guide and
    // the rating prompt belong to it.
    virtual bool StoresProgress() const = 0;

protected:
    ~ILevelFlow() = default;
};

}  // namespace railslide
