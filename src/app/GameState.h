#pragma once

#include <string>

namespace railslide::app {

// One line of JSON describing the game as a script sees it: the scene, the loaded level and
// its arrangement, the gap, whether touch is accepted and the level is complete, the gold, the
// cart, the settings and the names of the active interface elements.
std::string DescribeGameState();

}  // namespace railslide::app
