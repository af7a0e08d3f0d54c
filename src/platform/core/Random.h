#pragma once

#include <cstdint>

namespace railslide::platform {

// A random generator (xoshiro128**). Ranges are mapped with our own integer arithmetic rather
// than the standard distributions, so a seed gives the same draws, and so the same levels and
// decoration, with every compiler and on every platform.
//
// The game draws from one shared generator, Shared(), which the services scope installs and
// seeds; the level generator and the shuffle draw from the generator they are handed.
class Random {
public:
    // Seed 0, so draws are defined even before anyone seeds the generator.
    Random() = default;
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float Value();

    std::uint32_t NextUInt();

    // The game's shared generator: the installed one, or a stand-in at seed 0 when none is.
    static Random& Shared();
    // Not owned; null puts the stand-in back.
    static void SetShared(Random* generator);

private:
    std::uint32_t state[4] = {0x8764000Bu, 0xF542D2D3u, 0x6FA035C3u, 0x77F2DB5Bu};
};

}  // namespace railslide::platform
