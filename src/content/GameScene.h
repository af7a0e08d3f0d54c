#pragma once

#include <functional>
#include <optional>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace railslide {
class CameraController;
class Level;
class LevelController;
}  // namespace railslide

namespace railslide::content {

// The world a level stands in, as the game shows it: the colours, the camera and its framing,
// the ground slabs, the six playfield pools and the cart. The editor shows its drawing in the
// same world.
struct PlayfieldWorld {
    CameraController& framing;
    platform::Transform* top = nullptr;
    platform::Transform* bottom = nullptr;
    platform::Transform* right = nullptr;
    platform::Transform* left = nullptr;
};
PlayfieldWorld BuildPlayfieldWorld();
// The playfield over that world's ground; made after whatever it plays for.
LevelController& CreatePlayfield(const PlayfieldWorld& world);

// Registers "Game": the camera, the colours, the ground, the six playfield pools, the cart,
// the interface and the controllers. The game controller loads the current level of the
// levels database on the scene's first frame.
void RegisterGameScene(platform::SceneManager& scenes);
void BuildGameScene(platform::Scene& scene);
// The same scene playing `level` by itself for the editor, which keeps the level alive.
void BuildPlayTestScene(const Level& level, std::optional<int> fewestSwipes);
// The scene around whichever flow `addFlow` puts on the object it is handed.
void BuildLevelScene(const std::function<void(platform::GameObject&)>& addFlow);

}  // namespace railslide::content
