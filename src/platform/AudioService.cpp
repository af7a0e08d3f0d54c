/*
 * Gives callers one audio service to use, whether or not one was installed. Instance returns the
 * installed service, or else a shared recorder that plays nothing and lists each request so it can
 * be counted later.
 */
#include "platform/AudioService.h"

namespace railslide::platform {

namespace {

AudioService*& Installed() {
    static AudioService* service = nullptr;
    return service;
}

}  // namespace

AudioService& AudioService::Instance() {
    static RecordingAudio standIn;
    AudioService* service = Installed();
    return service ? *service : standIn;
}

// Just the pointer is kept, so the service must stay alive until another is set; null brings the
// recorder back.
void AudioService::SetInstance(AudioService* service) { Installed() = service; }

AudioHandle RecordingAudio::Play(AudioClip clip, float volume, float pitch) {
    played.push_back({clip.name ? clip.name : "", volume, pitch, false, false});
    // The handle is the entry's index plus one: the first play returns 1, and 0 matches no entry.
    return static_cast<AudioHandle>(played.size());
}

void RecordingAudio::SetLoop(AudioHandle handle, bool loop) {
    if (handle >= 1 && handle <= played.size()) played[handle - 1].looping = loop;
}

void RecordingAudio::Stop(AudioHandle handle) {
    if (handle >= 1 && handle <= played.size()) played[handle - 1].stopped = true;
}

int RecordingAudio::Count(std::string_view clip) const {
    int n = 0;
    for (const Played& p : played) n += p.clip == clip ? 1 : 0;
    return n;
}

int RecordingAudio::Playing(std::string_view clip) const {
    int n = 0;
    // A clip counts as playing until Stop marks it; nothing here ends one by its length.
    for (const Played& p : played) n += p.clip == clip && !p.stopped ? 1 : 0;
    return n;
}

}  // namespace railslide::platform
