#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/SoundClip.h"

namespace railslide::platform {

// A handful of voices summed into the output buffer. Not thread-safe on its own: the window's
// Audio calls it under the audio device's lock, the page's WebAudio on its one thread. Clips
// are borrowed and must outlive the voices that play them.
class Mixer {
public:
    using Handle = std::uint32_t;
    static constexpr Handle NoVoice = 0;
    static constexpr int MaxVoices = 24;

    void SetOutputRate(int rate) { outputRate = rate > 0 ? rate : 44100; }

    // `pitch` scales the playback rate: 2 plays an octave up and twice as fast; a pitch that is
    // not a finite number above 0 plays nothing, and a volume that is not finite is silence.
    // When every voice is busy, the oldest voice that does not loop makes room; looping voices
    // are never cut off, and with all of them looping nothing plays.
    Handle Play(const SoundClip& clip, float volume, float pitch);
    void SetLoop(Handle handle, bool loop);
    void SetVolume(Handle handle, float volume);
    void Stop(Handle handle);
    void StopAll();
    // False once the voice has finished, was stopped, or was taken over by another sound.
    bool IsPlaying(Handle handle) const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }

    // Overwrites `out` (interleaved, `channels` per frame) with the sum of all voices; a mono
    // voice goes to every channel alike.
    void Mix(float* out, int frames, int channels);

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0.0;
        double step = 1.0;
        float volume = 1.0f;
        bool loop = false;
        std::uint32_t generation = 0;
        std::uint64_t started = 0;
    };

    Voice* Find(Handle handle);
    const Voice* Find(Handle handle) const;

    std::array<Voice, MaxVoices> voices{};
    int outputRate = 44100;
    float masterVolume = 1.0f;
    std::uint64_t playCount = 0;
};

}  // namespace railslide::platform
