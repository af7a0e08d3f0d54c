#pragma once

#include <vector>

namespace railslide::platform {

// Mono PCM, floats in [-1, 1].
struct SoundClip {
    int sampleRate = 44100;
    std::vector<float> samples;
    // The last sample runs into the first without a click, so the clip can loop.
    bool seamless = false;
};

}  // namespace railslide::platform
