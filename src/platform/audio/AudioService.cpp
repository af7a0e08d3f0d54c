/*
 * Resolves the service the game plays through and implements the recording one. A recorded sound
 * is found by subtracting firstHandle from its handle, so trimming the history has to move
 * firstHandle by the same amount.
 */
#include "platform/audio/AudioService.h"

#include "platform/core/StandIn.h"

namespace railslide::platform {

namespace {

AudioService*& Installed() {
    static AudioService* service = nullptr;
    return service;
}

}  // namespace

AudioService& AudioService::Instance() {
    AudioService* service = Installed();
    return service ? *service : StandIn<RecordingAudio>("The audio service");
}

void AudioService::SetInstance(AudioService* service) { Installed() = service; }

AudioHandle RecordingAudio::Play(AudioClip clip, float volume, float pitch) {
    // Forgets the older half at once when full, so a play costs no shuffle of the history.
    if (played.size() >= 2 * HistoryLimit) {
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(played.size() - HistoryLimit));
        // At 1024 entries the first 512 go and firstHandle rises, at first from 1 to 513, so
        // handle 513, once at index 512, is now found at index 0.
        firstHandle += static_cast<AudioHandle>(HistoryLimit);
    }
    played.push_back({clip.name ? clip.name : "", volume, pitch, false, false});
    const AudioHandle handle = firstHandle + static_cast<AudioHandle>(played.size() - 1);
    // Handle 0 means none; after four billion sounds the numbers start again.
    if (handle == 0) {
        // Clear sets firstHandle back to 1, so the repeated call returns handle 1 and goes no
        // deeper.
        Clear();
        return Play(clip, volume, pitch);
    }
    return handle;
}

RecordingAudio::Played* RecordingAudio::Find(AudioHandle handle) {
    // The first test keeps the unsigned subtraction from wrapping for 0 and for forgotten handles.
    if (handle < firstHandle || handle - firstHandle >= played.size()) return nullptr;
    return &played[handle - firstHandle];
}

void RecordingAudio::SetLoop(AudioHandle handle, bool loop) {
    if (Played* p = Find(handle)) p->looping = loop;
}

void RecordingAudio::Stop(AudioHandle handle) {
    if (Played* p = Find(handle)) p->stopped = true;
}

void RecordingAudio::Clear() {
    played.clear();
    firstHandle = 1;
    vibrations = 0;
}

int RecordingAudio::Count(std::string_view clip) const {
    int n = 0;
    for (const Played& p : played) n += p.clip == clip ? 1 : 0;
    return n;
}

int RecordingAudio::Playing(std::string_view clip) const {
    int n = 0;
    // No sound ends by itself here: a one-shot counts until Stop marks it.
    for (const Played& p : played) n += p.clip == clip && !p.stopped ? 1 : 0;
    return n;
}

}  // namespace railslide::platform
