#pragma once

namespace railslide::platform {

// Frame time of the current runtime. Game code reads it through the static accessors; the
// runtime owns one instance and advances it at the start of every frame.
class Time {
public:
    // Scaled seconds of this frame.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // A negative scale is taken as 0.
    static void SetTimeScale(float scale);
    // 1 in the first frame; 0 before any frame has run.
    static int FrameCount();

    void BeginFrame(float unscaledSeconds);

    // How waits and tweens decide that `duration` seconds have passed. Sums are kept in
    // double, with a microsecond of slack, so that 0.5 s at 60 frames a second is 30 frames
    // and not 31 after float rounding.
    static bool HasElapsed(double elapsed, float duration) { return elapsed + 1e-6 >= static_cast<double>(duration); }
    // The frames of `frameSeconds` after which a wait of `seconds` is over, by that same rule:
    // what a test or a script steps so that a wait of that length has finished. 0 for no time.
    static int FramesFor(double seconds, float frameSeconds);

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    int frameCount = 0;
};

}  // namespace railslide::platform
