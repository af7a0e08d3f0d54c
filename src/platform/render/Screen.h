#pragma once

namespace railslide::platform {

// The screen of the current runtime, in pixels. Headless it is a portrait phone screen; the
// window runtime writes the drawable size here whenever it changes.
class Screen {
public:
    static int Width();
    static int Height();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    int width = 540;
    int height = 960;
    // -1: the platform's default.
    int targetFrameRate = -1;
};

}  // namespace railslide::platform
