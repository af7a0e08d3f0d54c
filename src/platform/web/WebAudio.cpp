/*
 * Keeps sound clips by name and mixes them into a buffer that the page pulls through the exported
 * railslide_audio_mix. That function has no object to work on, so it reaches the live WebAudio
 * through `current`. Play finds a clip by name and hands it to the mixer, and SyncSettings carries
 * the stored volume and vibration over.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>

#include <emscripten/emscripten.h>

#include "platform/storage/SettingsStore.h"

namespace railslide::platform::web {

namespace {

WebAudio* current = nullptr;

// Null for an unregistered key, which makes SyncSettings keep the value it already has.
SettingsStore* StoreWith(const char* key) {
    SettingsStore& store = SettingsStore::Instance();
    return store.IsRegistered(key) ? &store : nullptr;
}

}  // namespace

WebAudio::WebAudio() {
    current = this;
    SyncSettings();
}

WebAudio::~WebAudio() {
    // Checked because a newer WebAudio may have taken `current` over, and it must stay reachable.
    if (current == this) current = nullptr;
}

void WebAudio::AddClip(std::string_view name, SoundClip clip) {
    if (Find(name)) return;
    // Each clip has its own allocation, so the pointers Find returns stay good when the vector
    // grows.
    clips.push_back(std::make_unique<Clip>(Clip{std::string(name), std::move(clip)}));
}

const SoundClip* WebAudio::Find(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return &c->sound;
    return nullptr;
}

AudioHandle WebAudio::Play(AudioClip clip, float volume, float pitch) {
    if (!clip) return 0;
    const SoundClip* sound = Find(clip.name);
    return sound ? mixer.Play(*sound, volume, pitch) : Mixer::NoVoice;
}

void WebAudio::SetLoop(AudioHandle handle, bool loop) { mixer.SetLoop(handle, loop); }

void WebAudio::Stop(AudioHandle handle) { mixer.Stop(handle); }

void WebAudio::Vibrate() {
    if (!vibration) return;
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate($0);
    }, VibrateMilliseconds);
}

void WebAudio::SyncSettings() {
    if (SettingsStore* store = StoreWith(VolumeKey)) mixer.SetMasterVolume(std::clamp(store->GetFloat(VolumeKey), 0.0f, 1.0f));
    if (SettingsStore* store = StoreWith(VibrationKey)) vibration = store->GetBool(VibrationKey);
}

float* WebAudio::Mix(int frames, int outputRate) {
    // A negative count becomes 0 before the casts to size_t, where it would turn huge. A request
    // for 20000 frames gets only 16384.
    frames = std::clamp(frames, 0, 16384);
    // Sized once for the largest callback the page asks for; steady play allocates nothing.
    if (buffer.size() < static_cast<std::size_t>(frames) * 2) buffer.resize(static_cast<std::size_t>(frames) * 2);
    mixer.SetOutputRate(outputRate);
    mixer.Mix(buffer.data(), frames, 2);
    // The buffer stays the property of this object: the next call overwrites it, and a larger one
    // may move it.
    return buffer.data();
}

}  // namespace railslide::platform::web

// The attribute keeps the linker from dropping a function that only the page calls. The page gets
// null while no WebAudio exists.
extern "C" EMSCRIPTEN_KEEPALIVE float* railslide_audio_mix(int frames, int outputRate) {
    using railslide::platform::web::current;
    return current ? current->Mix(frames, outputRate) : nullptr;
}
