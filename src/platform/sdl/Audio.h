#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_audio.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClip.h"

namespace railslide::platform::sdl {

struct AudioOptions {
    // What the device is asked for; clips of any rate are resampled to what it grants.
    int sampleRate = 44100;
};

// The audio device and its mixer. Calls come from the game thread and reach the mixer under
// the device lock, which is what the audio thread's callback holds while it mixes. Without
// any device (none present, or SDL_AUDIODRIVER=dummy failing) every call is accepted and
// nothing plays.
class Audio {
public:
    using ClipId = int;
    using Handle = Mixer::Handle;
    static constexpr ClipId NoClip = -1;

    explicit Audio(const AudioOptions& options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool HasDevice() const { return device != 0; }

    // A name already known keeps the clip it has, since voices may be playing it.
    ClipId AddClip(std::string_view name, SoundClip clip);
    ClipId FindClip(std::string_view name) const;

    // Volume 0..1, pitch as a rate (1 = as recorded). Returns Mixer::NoVoice when nothing plays.
    Handle Play(ClipId clip, float volume = 1.0f, float pitch = 1.0f);
    Handle Play(std::string_view clip, float volume = 1.0f, float pitch = 1.0f);
    void SetLoop(Handle voice, bool loop);
    void SetVolume(Handle voice, float volume);
    void Stop(Handle voice);
    void StopAll();
    bool IsPlaying(Handle voice) const;

    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Holds the mixer where it is while the game is paused: no voice moves on until it goes
    // on again.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }

private:
    struct Clip {
        std::string name;
        SoundClip sound;
    };

    static void Callback(void* user, Uint8* stream, int length);

    std::vector<std::unique_ptr<Clip>> clips;
    Mixer mixer;
    SDL_AudioDeviceID device = 0;
    int channels = 2;
    bool ownsSubsystem = false;
    bool paused = false;
};

}  // namespace railslide::platform::sdl
