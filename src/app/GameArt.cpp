/*
 * Builds each mesh and sprite the content code lists and gives it to the renderer under that same
 * name, skipping a name whose build yields nothing.
 */
#include "app/GameArt.h"

#include <string_view>

#include "content/art/Meshes.h"
#include "content/art/Sprites.h"
#include "platform/gl/Renderer.h"

namespace railslide::app {

void AddGameArt(platform::gl::Renderer& renderer) {
    for (std::string_view name : content::Meshes::Names())
        if (auto mesh = content::Meshes::Build(name)) renderer.AddMesh(name, *mesh);
    for (std::string_view name : content::Sprites::Names())
        if (auto image = content::Sprites::Build(name)) renderer.AddSprite(name, *image);
}

}  // namespace railslide::app
