#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace railslide {
class LevelsDatabase;
}  // namespace railslide

namespace railslide::content {


// Registers "Menu": the initialiser of the game's data, the 3D preview of the carts, the main
// page, the level page, the settings panel, and (once per run) the skin store screen and the
// cloud progress manager, which then survive every load. The levels database is the one the
// menu counts and the initialiser sets up.
void RegisterMenuScene(platform::SceneManager& scenes, LevelsDatabase& database);
void BuildMenuScene(LevelsDatabase& database);

}  // namespace railslide::content
