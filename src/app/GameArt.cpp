#include "app/GameArt.h"

#include <string_view>
#include <utility>

#include "content/art/Meshes.h"
#include "content/art/Sounds.h"
#include "content/art/Sprites.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Audio.h"

namespace railslide::app {

void AddGameArt(platform::gl::Renderer& renderer) {
    for (std::string_view name : content::Meshes::Names())
        if (auto mesh = content::Meshes::Build(name)) renderer.AddMesh(name, *mesh);
    for (std::string_view name : content::Sprites::Names())
        if (auto image = content::Sprites::Build(name)) renderer.AddSprite(name, *image);
}

void AddGameSounds(platform::sdl::Audio& audio) {
    for (std::string_view name : content::Sounds::Names())
        if (auto clip = content::Sounds::Build(name)) audio.AddClip(name, std::move(*clip));
}

}  // namespace railslide::app
