#pragma once

#include "platform/audio/AudioService.h"

namespace railslide::platform::sdl {

class Audio;
class Window;

// The game's sounds on the window's mixer, by the names of the game's sound list. The
// "volume" setting is the master volume and "vibration" decides whether Vibrate() buzzes;
// both are read from the running game's settings store when there is one, and read again
// whenever the store's values change.
class SdlAudioService : public AudioService {
public:
    // Without a window nothing ever buzzes.
    explicit SdlAudioService(Audio& audio, Window* window = nullptr);

    AudioHandle Play(AudioClip clip, float volume, float pitch) override;
    void SetLoop(AudioHandle handle, bool loop) override;
    void Stop(AudioHandle handle) override;
    void Vibrate() override;
    void SetPaused(bool paused) override;

    float Volume() const { return volume; }
    bool Vibration() const { return vibration; }

    // Picks up values someone else wrote to the store; cheap enough for every frame.
    void SyncSettings();

    static constexpr int RumbleMilliseconds = 40;

private:
    void ApplyVolume(float value);

    Audio& audio;
    Window* window;
    float volume = 1.0f;
    bool vibration = true;
};

}  // namespace railslide::platform::sdl
