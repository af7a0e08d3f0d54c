/*
 * Opens the audio device, keeps the named clips and forwards playback calls to the mixer. The
 * device runs Callback on its own thread, so playback calls reach the mixer under a DeviceLock.
 * Clip ids are positions in a list that only grows, so an id stays good for the object's life. If
 * opening fails, device stays 0 and Play returns NoVoice.
 */
#include "platform/sdl/Audio.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace railslide::platform::sdl {

namespace {

class DeviceLock {
public:
    // Device 0 means none was opened; there is then no callback to keep out, so locking is
    // skipped.
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) {
        if (device) SDL_LockAudioDevice(device);
    }
    ~DeviceLock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

}  // namespace

Audio::Audio(const AudioOptions& options) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No sound: ") + SDL_GetError());
            return;
        }
        // Set only when the start was made here, so the destructor does not shut down audio that
        // another owner started.
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = options.sampleRate > 0 ? options.sampleRate : AudioOptions{}.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Audio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only rate and channel count may differ from the request, so Callback can rely on float
    // samples.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    channels = have.channels;
    mixer.SetOutputRate(have.freq);
    // The device opens paused, so channels and the mixer's rate are set before the first Callback.
    SDL_PauseAudioDevice(device, 0);
}

Audio::~Audio() {
    // Closing ends the callbacks before the mixer and clips they use are destroyed.
    if (device) SDL_CloseAudioDevice(device);
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Callback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<Audio*>(user);
    // With two channels, 4096 bytes are 1024 floats, or 512 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / self->channels;
    self->mixer.Mix(reinterpret_cast<float*>(stream), frames, self->channels);
}

Audio::ClipId Audio::AddClip(std::string_view name, SoundClip clip) {
    if (const ClipId known = FindClip(name); known != NoClip) return known;
    clips.push_back(std::make_unique<Clip>(Clip{std::string(name), std::move(clip)}));
    return static_cast<ClipId>(clips.size() - 1);
}

Audio::ClipId Audio::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i]->name == name) return static_cast<ClipId>(i);
    return NoClip;
}

Audio::Handle Audio::Play(ClipId clip, float volume, float pitch) {
    if (!device || clip < 0 || clip >= static_cast<ClipId>(clips.size())) return Mixer::NoVoice;
    DeviceLock lock(device);
    return mixer.Play(clips[static_cast<std::size_t>(clip)]->sound, volume, pitch);
}

Audio::Handle Audio::Play(std::string_view clip, float volume, float pitch) {
    return Play(FindClip(clip), volume, pitch);
}

void Audio::SetLoop(Handle voice, bool loop) {
    DeviceLock lock(device);
    mixer.SetLoop(voice, loop);
}

void Audio::SetVolume(Handle voice, float volume) {
    DeviceLock lock(device);
    mixer.SetVolume(voice, volume);
}

void Audio::Stop(Handle voice) {
    DeviceLock lock(device);
    mixer.Stop(voice);
}

void Audio::StopAll() {
    DeviceLock lock(device);
    mixer.StopAll();
}

bool Audio::IsPlaying(Handle voice) const {
    DeviceLock lock(device);
    return mixer.IsPlaying(voice);
}

void Audio::SetMasterVolume(float volume) {
    DeviceLock lock(device);
    mixer.SetMasterVolume(volume);
}

float Audio::MasterVolume() const {
    DeviceLock lock(device);
    return mixer.MasterVolume();
}

void Audio::SetPaused(bool held) {
    paused = held;
    // Without a device the flag is still kept, so Paused answers the same.
    if (device) SDL_PauseAudioDevice(device, held ? 1 : 0);
}

}  // namespace railslide::platform::sdl
