#pragma once

namespace railslide::platform::gl {
class Renderer;
}

namespace railslide::platform::sdl {
class Audio;
}

namespace railslide::app {

// The game's art, made in code, handed to the engine that draws and plays it, each piece
// under the name the game's templates and widgets use for it.
void AddGameArt(platform::gl::Renderer& renderer);
void AddGameSounds(platform::sdl::Audio& audio);
// The rate the game's sounds are made at: asking the device for it spares the resampling.
int GameSoundRate();

}  // namespace railslide::app
