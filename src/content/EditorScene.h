#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace railslide {
struct EditorSession;
}  // namespace railslide

namespace railslide::content {

// Registers "Editor": the game's world and playfield showing the drawing of `session`, with
// the editor's interface over it; and "Game" as the drawing's play-test, in place of the
// player's game. The session outlives the runtime; the scene is built anew over it after
// every play-test.
void RegisterEditorScene(platform::SceneManager& scenes, EditorSession& session);
void BuildEditorScene(EditorSession& session);

}  // namespace railslide::content
