#pragma once

#include <algorithm>
#include <cstdint>

#include <SDL_timer.h>

namespace railslide::platform::sdl {

// Real time between frames. A stall (a breakpoint, the app parked in the background, a slow
// level load) comes back as at most `maxStep`, so the game never leaps ahead to catch up.
class FrameClock {
public:
    FrameClock() : last(SDL_GetPerformanceCounter()) {}

    float Tick(float maxStep = 0.1f) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return std::clamp(static_cast<float>(seconds), 0.0f, maxStep);
    }

    // Time starts again from now: the frame after a pause does not count the pause.
    void Restart() { last = SDL_GetPerformanceCounter(); }

private:
    std::uint64_t last;
};

}  // namespace railslide::platform::sdl
