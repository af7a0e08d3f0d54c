#pragma once

#include <optional>

#include "flow/SceneNames.h"
#include "platform/scene/Component.h"
#include "playfield/ILevelFlow.h"

namespace railslide {

class Level;

// A drawing played by itself in the game scene, away from the player's game: it plays as
// level 1 with the drawing's own fewest swipes (the solver's, when the drawing was solved),
// stores nothing and counts nothing, and a finish, a skip, the menu button and Escape all go
// back to the editor.
class PlayTestFlow : public platform::Component, public ILevelFlow {
public:
    // Set by the scene; the level is kept alive by whoever made the scene.
    const Level* level = nullptr;
    std::optional<int> fewestSwipes;
    const char* returnScene = SceneNames::Editor;

    int PlayedLevelNumber() const override { return 1; }
    void LevelSolved() override {}
    void LevelFinished() override { GoBack(); }
    void ReloadLevel() override;
    void SkipLevel() override { GoBack(); }
    const char* LeaveScene() const override { return returnScene; }
    std::optional<int> FewestSwipes() const override { return fewestSwipes; }
    bool StoresProgress() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GoBack();
    void LoadLevel();
};

}  // namespace railslide
