#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace railslide::platform {

// A clip of the game's sound list, known by name; the window runtime synthesizes the sound
// behind each name.
struct AudioClip {
    const char* name = nullptr;
    explicit operator bool() const { return name != nullptr; }
};

// A sound that was started; 0 is none.
using AudioHandle = std::uint32_t;

// Plays clips. The game reaches the service through Instance(); the window runtime installs
// its mixer there, and without one a recording service stands in, so the headless runtime
// and the tests can see exactly what would have played.
class AudioService {
public:
    // The game's sound list.
    AudioClip swipeClip{"swipe"};
    AudioClip cartMovementClip{"cartMovement"};
    AudioClip buttonClip{"button"};
    AudioClip starClip{"star"};

    // The settings the service owns: the master volume and whether it may vibrate the device.
    static constexpr const char* VolumeKey = "volume";
    static constexpr const char* VibrationKey = "vibration";

    virtual ~AudioService() = default;

    virtual AudioHandle Play(AudioClip clip, float volume, float pitch) = 0;
    virtual void SetLoop(AudioHandle handle, bool loop) = 0;
    virtual void Stop(AudioHandle handle) = 0;
    // A short buzz where the device can; nothing elsewhere.
    virtual void Vibrate() {}
    // Holds every sound where it is (the game is paused) and lets them go on again.
    virtual void SetPaused(bool) {}

    static AudioService& Instance();
    // Installs a service (not owned); null puts the recording stand-in back.
    static void SetInstance(AudioService* service);
};

// Remembers the sounds it is asked for instead of playing them: the most recent HistoryLimit
// of them at least, twice that at most, so that a long headless run does not grow without end.
class RecordingAudio : public AudioService {
public:
    struct Played {
        std::string clip;
        float volume = 0;
        float pitch = 0;
        bool looping = false;
        bool stopped = false;
    };

    AudioHandle Play(AudioClip clip, float volume, float pitch) override;
    void SetLoop(AudioHandle handle, bool loop) override;
    void Stop(AudioHandle handle) override;
    void Vibrate() override { ++vibrations; }
    void SetPaused(bool held) override { paused = held; }

    static constexpr std::size_t HistoryLimit = 512;

    // Over the kept history.
    int Count(std::string_view clip) const;
    // Sounds started and not stopped.
    int Playing(std::string_view clip) const;
    void Clear();

    // Oldest first; handle h is played[h - firstHandle] while it is kept.
    std::vector<Played> played;
    AudioHandle firstHandle = 1;
    int vibrations = 0;
    bool paused = false;

private:
    Played* Find(AudioHandle handle);
};

}  // namespace railslide::platform
