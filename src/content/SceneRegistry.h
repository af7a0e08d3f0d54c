#pragma once

#include "platform/scene/SceneManager.h"

namespace railslide {
class LevelsDatabase;
}  // namespace railslide

namespace railslide::content {

// Registers both scenes of the game, "Menu" and "Game". The database must outlive the
// runtime: the menu's initialiser makes it the game's database on every menu load.
void RegisterScenes(platform::SceneManager& scenes, LevelsDatabase& database);

}  // namespace railslide::content
