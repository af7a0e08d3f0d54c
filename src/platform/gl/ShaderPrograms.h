#pragma once

#include <string>

namespace railslide::platform::gl {

// The renderer's two programs, compiled and linked; 0 with `error` set when the driver refuses
// one. The mesh program draws instanced, lit meshes; the interface program draws the atlas's
// sprites and the font's distance-field glyphs.
unsigned LinkMeshProgram(std::string* error);
unsigned LinkInterfaceProgram(std::string* error);

}  // namespace railslide::platform::gl
