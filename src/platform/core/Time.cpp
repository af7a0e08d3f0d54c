/*
 * Answers static queries from the current runtime's clock and advances a clock by one frame at a
 * time. Scaled and unscaled time grow from the same step, and the frame count for a wait is found
 * by replaying the wait's own sum.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

#include "platform/Runtime.h"

namespace railslide::platform {

float Time::DeltaTime() { return Runtime::Current().time.deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().time.unscaledDeltaTime; }
void Time::SetTimeScale(float scale) { Runtime::Current().time.timeScale = std::max(0.0f, scale); }
int Time::FramesFor(double seconds, float frameSeconds) {
    // Negated comparisons, so that NaN gives 0 as well.
    if (!(seconds > 0.0) || !(frameSeconds > 0.0f)) return 0;
    const double frame = static_cast<double>(frameSeconds);
    const float duration = static_cast<float>(seconds);
    // Converting a quotient beyond the int range is undefined, so such long waits saturate first.
    if (static_cast<double>(duration) / frame >= static_cast<double>(std::numeric_limits<int>::max() - 4)) {
        return std::numeric_limits<int>::max();
    }
    // Start just short of the answer and count frames as a wait adds them up.
    int frames = std::max(0, static_cast<int>(static_cast<double>(duration) / frame) - 2);
    double elapsed = static_cast<double>(frames) * frame;
    // For 0.5 s at a float 1/60 the quotient is just under 30, so counting starts at 27 and stops
    // at 30.
    while (!HasElapsed(elapsed, duration)) {
        elapsed += frame;
        ++frames;
    }
    return frames;
}

int Time::FrameCount() { return Runtime::Current().time.frameCount; }

void Time::BeginFrame(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    ++frameCount;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
}

}  // namespace railslide::platform
