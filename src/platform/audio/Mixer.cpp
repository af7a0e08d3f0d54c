/*
 * Mixes voices by linear interpolation between samples. Play fills a slot and returns a handle
 * naming both the slot and its current use; the calls that take a handle resolve it through Find
 * and do nothing when the slot has since been freed or reused. A voice is free exactly when its
 * clip is null, which Stop sets at once and Mix sets when a one-shot runs out. The step is fixed
 * in Play, so SetOutputRate affects only sounds started after it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace railslide::platform {

namespace {

// The low 8 bits of a handle hold the slot index plus one, the rest the generation: index 4 with
// generation 3 gives 3 * 256 + 5 = 773.
constexpr std::uint32_t IndexBits = 8;
constexpr std::uint32_t IndexMask = (1u << IndexBits) - 1;

// A volume that is not a number, or is infinite, would turn the whole output into noise or
// NaN: it plays as silence.
float Gain(float volume) { return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f; }

}  // namespace

Mixer::Voice* Mixer::Find(Handle handle) {
    return const_cast<Voice*>(static_cast<const Mixer*>(this)->Find(handle));
}

const Mixer::Voice* Mixer::Find(Handle handle) const {
    const std::uint32_t slot = handle & IndexMask;
    if (slot == 0 || slot > voices.size()) return nullptr;
    const Voice& voice = voices[slot - 1];
    if (voice.clip == nullptr || voice.generation != handle >> IndexBits) return nullptr;
    return &voice;
}

Mixer::Handle Mixer::Play(const SoundClip& clip, float volume, float pitch) {
    // An infinite rate would carry a looping voice's position to NaN, and its sample index with it.
    if (clip.samples.empty() || !(pitch > 0.0f) || !std::isfinite(pitch)) return NoVoice;
    int chosen = -1;
    for (int i = 0; i < MaxVoices; ++i) {
        if (voices[i].clip == nullptr) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        for (int i = 0; i < MaxVoices; ++i) {
            if (voices[i].loop) continue;
            if (chosen < 0 || voices[i].started < voices[chosen].started) chosen = i;
        }
    }
    if (chosen < 0) return NoVoice;
    Voice& voice = voices[chosen];
    // The generation goes up through odd numbers, 1, 3, 5, and wraps to 1, so a used slot never
    // has 0 and its earlier handles stop matching. It must be read before the reset below wipes
    // it.
    const std::uint32_t generation = ((voice.generation + 1) & (0xFFFFFFFFu >> IndexBits)) | 1u;
    voice = Voice{};
    voice.clip = &clip;
    // Source samples per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 steps by
    // 0.5.
    voice.step = static_cast<double>(clip.sampleRate) / static_cast<double>(outputRate) * static_cast<double>(pitch);
    voice.volume = Gain(volume);
    voice.generation = generation;
    voice.started = ++playCount;
    return (generation << IndexBits) | static_cast<std::uint32_t>(chosen + 1);
}

void Mixer::SetLoop(Handle handle, bool loop) {
    if (Voice* voice = Find(handle)) voice->loop = loop;
}

void Mixer::SetVolume(Handle handle, float volume) {
    if (Voice* voice = Find(handle)) voice->volume = Gain(volume);
}

void Mixer::Stop(Handle handle) {
    if (Voice* voice = Find(handle)) voice->clip = nullptr;
}

void Mixer::StopAll() {
    for (Voice& voice : voices) voice.clip = nullptr;
}

bool Mixer::IsPlaying(Handle handle) const { return Find(handle) != nullptr; }

void Mixer::SetMasterVolume(float volume) { masterVolume = std::clamp(Gain(volume), 0.0f, 1.0f); }

void Mixer::Mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    for (Voice& voice : voices) {
        if (voice.clip == nullptr) continue;
        const std::vector<float>& samples = voice.clip->samples;
        const double length = static_cast<double>(samples.size());
        const float gain = voice.volume * masterVolume;
        for (int f = 0; f < frames; ++f) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    voice.clip = nullptr;
                    break;
                }
                // The remainder keeps the overshoot, so the loop stays in time: position 100.5 in
                // a clip of 100 samples goes on at 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            const auto i = static_cast<std::size_t>(voice.position);
            const float t = static_cast<float>(voice.position - static_cast<double>(i));
            // Past the last sample a loop blends into its first one, a one-shot into silence.
            const float next = i + 1 < samples.size() ? samples[i + 1] : voice.loop ? samples[0] : 0.0f;
            const float value = (samples[i] + (next - samples[i]) * t) * gain;
            float* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
            for (int c = 0; c < channels; ++c) frame[c] += value;
            voice.position += voice.step;
        }
    }
    // Clamping waits for the full sum: 0.8 + 0.5 - 0.6 gives 0.7, where a clamp after the second
    // voice would give 0.4.
    for (float* s = out; s != out + static_cast<std::ptrdiff_t>(frames) * channels; ++s)
        *s = std::clamp(*s, -1.0f, 1.0f);
}

}  // namespace railslide::platform
