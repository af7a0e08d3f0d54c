#include "platform/Time.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace railslide::platform {

float Time::DeltaTime() { return Runtime::Current().time.deltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().time.unscaledDeltaTime; }
float Time::TimeScale() { return Runtime::Current().time.timeScale; }
void Time::SetTimeScale(float scale) { Runtime::Current().time.timeScale = std::max(0.0f, scale); }
float Time::Now() { return Runtime::Current().time.time; }
float Time::UnscaledNow() { return Runtime::Current().time.unscaledTime; }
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
