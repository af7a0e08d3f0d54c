/*
 * Builds a clip for each name in the sound list and registers it under that name, skipping a name
 * that yields none.
 */
#include <string_view>
#include <utility>

#include "app/GameArt.h"
#include "content/art/Sounds.h"
#include "platform/sdl/Audio.h"

namespace railslide::app {

void AddGameSounds(platform::sdl::Audio& audio) {
    for (std::string_view name : content::Sounds::Names())
        if (auto clip = content::Sounds::Build(name)) audio.AddClip(name, std::move(*clip));
}

int GameSoundRate() { return content::Sounds::SampleRate; }

}  // namespace railslide::app
