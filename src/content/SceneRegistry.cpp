/*
 * Hands the scene manager both scenes; only the menu's registration also takes the levels
 * database.
 */
#include "content/SceneRegistry.h"

#include "content/GameScene.h"
#include "content/MenuScene.h"

namespace railslide::content {

void RegisterScenes(platform::SceneManager& scenes, LevelsDatabase& database) {
    RegisterMenuScene(scenes, database);
    RegisterGameScene(scenes);
}

}  // namespace railslide::content
