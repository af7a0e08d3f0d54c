/*
 * Plays one clip at a time on an object, picked by trigger id. SetTrigger chooses the clip and
 * rewinds it; Advance then records the start pose on its first call, samples the pose and fires
 * the events the step passed. An event's action may call back into the animator, so SetTrigger,
 * OnDisable and a clip's end raise playSerial, and Fire stops when the number is no longer the one
 * it was given.
 */
#include "platform/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace railslide::platform {

// The runtime is remembered so that the destructor leaves the same list, whichever runtime is
// current by then.
Animator::Animator() : runtime(Runtime::Current()) { runtime.animators.push_back(this); }

Animator::~Animator() { std::erase(runtime.animators, this); }

void Animator::AddClip(std::string_view trigger, AnimationClip clip) { AddClip(StringToHash(trigger), std::move(clip)); }

void Animator::AddClip(int triggerId, AnimationClip clip) {
    if (firing) {
        // The event being called lives in this list.
        Log::Warning("Animator clips cannot change during a clip event on " + gameObject.name);
        return;
    }
    const int index = IndexOf(triggerId);
    if (index >= 0) {
        clips[static_cast<std::size_t>(index)].clip = std::move(clip);
        // Replacing the playing clip stops it; its trigger must be set again to play the new one.
        if (index == current) current = -1;
        return;
    }
    clips.push_back({triggerId, std::move(clip)});
}

int Animator::IndexOf(int triggerId) const {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].id == triggerId) return static_cast<int>(i);
    }
    return -1;
}


void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

void Animator::SetTrigger(int triggerId) {
    if (!IsActive()) return;
    const int index = IndexOf(triggerId);
    // An unknown trigger leaves the playing clip alone, while the playing clip's own trigger
    // restarts it.
    if (index < 0) return;
    current = index;
    clipTime = 0.0;
    posedStart = false;
    ++playSerial;
}

int Animator::PlayingTrigger() const { return current >= 0 ? clips[static_cast<std::size_t>(current)].id : 0; }

float Animator::NormalizedTime() const {
    if (current < 0) return 0.0f;
    const float duration = clips[static_cast<std::size_t>(current)].clip.duration;
    // A clip without length counts as finished, which also avoids dividing by zero.
    return duration > 0.0f ? std::clamp(static_cast<float>(clipTime / duration), 0.0f, 1.0f) : 1.0f;
}

void Animator::OnDisable() {
    current = -1;
    ++playSerial;
}

void Animator::Sample(std::size_t index, float t) {
    const auto& sample = clips[index].clip.sample;
    if (sample) sample(gameObject, t, startPose);
}

bool Animator::Fire(std::size_t index, double from, double to, std::uint32_t serial) {
    firing = true;
    const std::vector<AnimationEvent>& events = clips[index].clip.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        // An event exactly at from belongs to the step before: steps 0.2 to 0.5 and 0.5 to 0.8
        // fire one at 0.5 in the first only.
        if (e.time > from && e.time <= to + 1e-6 && e.action) {
            e.action(gameObject);
            if (playSerial != serial) {
                firing = false;
                return false;
            }
        }
    }
    firing = false;
    return true;
}

void Animator::Advance(float deltaTime) {
    if (current < 0 || !IsActive()) return;
    const std::size_t index = static_cast<std::size_t>(current);
    const float duration = clips[index].clip.duration;
    const bool loop = clips[index].clip.loop;
    const std::uint32_t serial = playSerial;

    double from = clipTime;
    if (!posedStart) {
        // The first step adds no time, so the clip starts at 0 however long the frame was.
        posedStart = true;
        startPose = {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
        clipTime = 0.0;
        from = -1.0;  // events at time 0 fire with the first pose
    } else {
        clipTime += static_cast<double>(deltaTime) * speed;
    }

    if (!Time::HasElapsed(clipTime, duration)) {
        Sample(index, static_cast<float>(clipTime / duration));
        Fire(index, from, clipTime, serial);
        return;
    }
    if (loop && duration > 0.0f) {
        // With a duration of 1, a step from 0.9 to 1.2 fires the events after 0.9 up to 1, wraps
        // to 0.2 and fires those from 0 to 0.2. An action that changes the clip ends the step
        // before the wrap.
        if (!Fire(index, from, duration, serial)) return;
        clipTime = std::fmod(clipTime, static_cast<double>(duration));
        Sample(index, static_cast<float>(clipTime / duration));
        Fire(index, -1.0, clipTime, serial);
        return;
    }
    // Over: the last pose is exact, then the events up to the end, with the clip already
    // reported as finished so an end event may start the next one.
    Sample(index, 1.0f);
    current = -1;
    ++playSerial;
    // Fire gets the number just raised; the one saved at the top would stop it after the first
    // action.
    Fire(index, from, std::max(static_cast<double>(duration), clipTime), playSerial);
}

}  // namespace railslide::platform
