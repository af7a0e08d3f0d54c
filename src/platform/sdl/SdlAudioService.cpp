/*
 * Hands playback straight to the mixer and keeps its own copies of the volume and vibration
 * settings, which SyncSettings refreshes from the settings store.
 */
#include "platform/sdl/SdlAudioService.h"

#include <algorithm>

#include "platform/sdl/Audio.h"
#include "platform/sdl/Window.h"
#include "platform/storage/SettingsStore.h"

namespace railslide::platform::sdl {

namespace {

// Null while nothing has registered the key, so SyncSettings leaves the current value alone.
SettingsStore* StoreWith(const char* key) {
    SettingsStore& store = SettingsStore::Instance();
    return store.IsRegistered(key) ? &store : nullptr;
}

}  // namespace

SdlAudioService::SdlAudioService(Audio& audio, Window* window) : audio(audio), window(window) {
    // The mixer needs the starting volume set here, because SyncSettings calls ApplyVolume only
    // when the stored value differs from the member.
    audio.SetMasterVolume(volume);
    SyncSettings();
}

AudioHandle SdlAudioService::Play(AudioClip clip, float clipVolume, float pitch) {
    if (!clip) return 0;
    return audio.Play(clip.name, clipVolume, pitch);
}

void SdlAudioService::SetLoop(AudioHandle handle, bool loop) { audio.SetLoop(handle, loop); }

void SdlAudioService::Stop(AudioHandle handle) { audio.Stop(handle); }

void SdlAudioService::Vibrate() {
    if (vibration && window && window->CanRumble()) window->Rumble(RumbleMilliseconds);
}

void SdlAudioService::ApplyVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    audio.SetMasterVolume(volume);
}

void SdlAudioService::SyncSettings() {
    if (SettingsStore* store = StoreWith(VolumeKey)) {
        // Clamped before the comparison: a stored 1.5 counts as 1.0 and causes no repeated mixer
        // call.
        const float stored = std::clamp(store->GetFloat(VolumeKey), 0.0f, 1.0f);
        if (stored != volume) ApplyVolume(stored);
    }
    if (SettingsStore* store = StoreWith(VibrationKey)) vibration = store->GetBool(VibrationKey);
}

void SdlAudioService::SetPaused(bool paused) { audio.SetPaused(paused); }

}  // namespace railslide::platform::sdl
