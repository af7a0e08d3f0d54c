#pragma once

#include <cstdint>

namespace railslide::platform {

// The one shared random generator (xoshiro128**). Ranges are mapped with our own integer
// arithmetic rather than the standard distributions, so a seed gives the same draws, and so
// the same levels and decoration, with every compiler and on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);

    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float Value();

    static std::uint32_t NextUInt();

private:
    static std::uint32_t state[4];
};

}  // namespace railslide::platform
