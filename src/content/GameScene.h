#pragma once

#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace railslide::content {

// Registers "Game": the camera, the colours, the ground, the six playfield pools, the cart,
// the interface and the controllers. The game controller loads the current level of the
// levels database on the scene's first frame.
void RegisterGameScene(platform::SceneManager& scenes);
void BuildGameScene(platform::Scene& scene);

}  // namespace railslide::content
