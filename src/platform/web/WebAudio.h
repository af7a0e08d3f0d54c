#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClip.h"

namespace railslide::platform::web {

// The game's sounds through Web Audio, mixed by the same mixer as on the desktop. Browsers let
// a page make sound only after a touch, so the page starts the output on the first one and
// pauses it while hidden; until then sounds are accepted and nothing is heard. The page pulls
// the mix on the main thread between frames, so nothing here needs a lock.
class WebAudio : public AudioService {
public:
    WebAudio();
    ~WebAudio() override;

    // A name already known keeps the clip it has, since voices may be playing it.
    void AddClip(std::string_view name, SoundClip clip);

    AudioHandle Play(AudioClip clip, float volume, float pitch) override;
    void SetLoop(AudioHandle handle, bool loop) override;
    void Stop(AudioHandle handle) override;
    // navigator.vibrate where the page has it and the player left vibration on.
    void Vibrate() override;

    // Reads the volume and vibration settings from the running game's store.
    void SyncSettings();

    // Interleaved stereo for the page's audio callback.
    float* Mix(int frames, int outputRate);

    static constexpr int VibrateMilliseconds = 40;

private:
    struct Clip {
        std::string name;
        SoundClip sound;
    };
    const SoundClip* Find(std::string_view name) const;

    std::vector<std::unique_ptr<Clip>> clips;
    Mixer mixer;
    std::vector<float> buffer;
    bool vibration = true;
};

}  // namespace railslide::platform::web
