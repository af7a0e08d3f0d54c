#pragma once

namespace railslide::SceneNames {

// The game's scenes, registered by content and loaded by name; the level editor is a scene of
// its own.
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Game = "Game";
inline constexpr const char* Editor = "Editor";

}  // namespace railslide::SceneNames
