/*
 * Builds each sound clip by name and examines its raw samples: loudness, length, and how it ends
 * or loops. One-shot clips must fade out by their last sample, while the cart's clip must join its
 * own start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Sounds.h"

namespace railslide::content {
namespace {

TEST(Sounds, EveryClipIsAudibleAndInRange) {
    ASSERT_EQ(Sounds::Names().size(), 4u);
    for (std::string_view name : Sounds::Names()) {
        SCOPED_TRACE(std::string(name));
        const std::optional<SoundClip> clip = Sounds::Build(name);
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->sampleRate, 44100);
        ASSERT_FALSE(clip->samples.empty());
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // The comparison is exact, so a clip may not depend on unseeded randomness or on state
        // left by an earlier build.
        EXPECT_EQ(clip->samples, Sounds::Build(name)->samples) << "same samples every time";
    }
}

TEST(Sounds, ShortClipsEndInSilence) {
    struct Case {
        const char* name;
        float maxSeconds;
    };
    for (const Case& c : {Case{"swipe", 0.4f}, Case{"button", 0.15f}, Case{"star", 1.5f}}) {
        SCOPED_TRACE(c.name);
        const SoundClip clip = *Sounds::Build(c.name);
        EXPECT_FALSE(clip.seamless);
        // Length is compared in samples: 0.4 s allows 17640 of them.
        EXPECT_LE(static_cast<float>(clip.samples.size()), c.maxSeconds * 44100.0f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f) << "no click when the clip stops";
    }
}

TEST(Sounds, CartLoopHasNoSeam) {
    const SoundClip clip = *Sounds::Build("cartMovement");
    EXPECT_TRUE(clip.seamless);
    // The largest jump between neighbouring samples is the yardstick. On looping, the last sample
    // is followed by the first, and that jump may be at most half as large.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        steepest = std::max(steepest, std::abs(clip.samples[i] - clip.samples[i - 1]));
    const float seam = std::abs(clip.samples.front() - clip.samples.back());
    EXPECT_LE(seam, steepest * 0.5f);
}

}  // namespace
}  // namespace railslide::content
