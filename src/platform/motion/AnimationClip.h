#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace railslide::platform {

class GameObject;

// The object's local pose when the clip began, so a clip can animate relative to where the
// object stood (a slide of one unit, a drop from the current height).
struct AnimationPose {
    Vec3 localPosition{0.0f, 0.0f, 0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

struct AnimationEvent {
    // Seconds from the start of the clip; an event at the clip's duration fires in the frame
    // the clip ends, after the last sample.
    float time = 0.0f;
    std::function<void(GameObject&)> action;
};

// One animation, as a template supplies it: a duration, a sampling function that poses the
// object at normalised time t in [0, 1], and events at given times.
struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::function<void(GameObject& object, float t, const AnimationPose& start)> sample;
    std::vector<AnimationEvent> events;
};

}  // namespace railslide::platform
