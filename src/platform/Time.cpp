/*
 * Advances the clock that each runtime owns, keeping scaled and unscaled time side by side; the
 * static functions act on the current runtime's clock.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace railslide::platform {

float Time::DeltaTime() { return Runtime::Current().time.deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().time.unscaledDeltaTime; }
void Time::SetTimeScale(float scale) { Runtime::Current().time.timeScale = std::max(0.0f, scale); }
int Time::FrameCount() { return Runtime::Current().time.frameCount; }

void Time::BeginFrame(float unscaledSeconds) {
    // A negative step counts as 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    ++frameCount;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
}

}  // namespace railslide::platform
