#pragma once

namespace railslide {

// The numbered scenes of the build; the menu is reached by its name, "Menu".
enum class Scenes { Init = 0, Game = 1 };

}  // namespace railslide
