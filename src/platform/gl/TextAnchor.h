#pragma once

#include "platform/ui/TextAlignment.h"

namespace railslide::platform::gl {

// Which point of a text block sits on the position it is drawn at: the interface's own
// alignment, so a text is drawn exactly as its widget asks. "Middle" centres the block from
// the top of its tallest letters to the bottom of its descenders.
using TextAnchor = platform::TextAlignment;

}  // namespace railslide::platform::gl
