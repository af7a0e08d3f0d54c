#pragma once

#include "platform/render/ImageData.h"

namespace railslide::content {

// The game's icon for home screens and the page: a tile board with a rail across it and the
// gap a tile slides into. `maskable` fills the square to its edges and keeps the picture in
// the middle four fifths, where a launcher's mask never cuts.
platform::ImageData BuildAppIcon(int size, bool maskable);

}  // namespace railslide::content
