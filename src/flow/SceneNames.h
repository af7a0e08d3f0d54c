#pragma once

namespace railslide::SceneNames {

// The game's two scenes, registered by content and loaded by name.
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Game = "Game";

}  // namespace railslide::SceneNames
