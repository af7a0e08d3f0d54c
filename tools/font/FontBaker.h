#pragma once

#include <optional>
#include <string>

#include "platform/gl/Font.h"

namespace railslide::tools {

// The interface font's glyphs (Latin text, the typographic quotes and dashes, the euro sign,
// the stars) baked from a TrueType file into a signed-distance atlas with the font's advances
// and kerning. Null, with `error` naming the file, when the file is no usable font.
std::optional<platform::gl::Font::Atlas> BakeFont(const std::string& ttfPath, std::string* error);

// railslide-font's command line: `bake TTF OUT` writes the atlas file; `check TTF ATLAS` says
// whether ATLAS is what baking TTF gives now. Returns the exit status.
int RunFontTool(int argc, char** argv);

}  // namespace railslide::tools
