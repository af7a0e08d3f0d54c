/*
 * Renders short clips through the mixer and compares the output sample by sample. Play returns a
 * handle that later calls use to loop, stop or adjust that voice, and Mix advances the voices by
 * the frames it renders. Consecutive Render calls therefore continue where the previous one
 * stopped. The clips are simple ramps or constants, so each expected value can be worked out by
 * hand. The remaining tests cover a full mixer, stale handles and unusable numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/Mixer.h"

namespace railslide::platform {
namespace {

// Sample i holds (i + 1) / 100, so an output value tells which sample was read: 0.03 is index 2.
SoundClip Ramp(int length) {
    SoundClip clip;
    for (int i = 0; i < length; ++i) clip.samples.push_back(static_cast<float>(i + 1) / 100.0f);
    return clip;
}

SoundClip Constant(float value, int length) {
    SoundClip clip;
    clip.samples.assign(static_cast<std::size_t>(length), value);
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames, int channels = 1) {
    // The buffer starts at 99, so a sample that Mix fails to overwrite, even with silence, shows
    // up in the comparison.
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

TEST(Mixer, PlaysAClipOnceAtItsVolumeIntoEveryChannel) {
    Mixer mixer;
    const SoundClip clip = Ramp(4);
    const Mixer::Handle voice = mixer.Play(clip, 0.5f, 1.0f);
    ASSERT_NE(voice, Mixer::NoVoice);
    const std::vector<float> out = Render(mixer, 6, 2);
    // Four samples at half volume, each written to both channels, then two frames of silence: 0.01
    // * 0.5 = 0.005 comes first.
    const std::vector<float> expected = {0.005f, 0.005f, 0.01f, 0.01f, 0.015f, 0.015f, 0.02f, 0.02f, 0, 0, 0, 0};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, PitchResamplesAndOutputRateIsHonoured) {
    Mixer mixer;
    const SoundClip clip = Ramp(8);
    mixer.Play(clip, 1.0f, 2.0f);
    // Pitch 2 reads indexes 0, 2, 4 and 6, giving 0.01, 0.03, 0.05 and 0.07. The fifth frame would
    // need index 8, past the end of the clip.
    const std::vector<float> octaveUp = Render(mixer, 5);
    EXPECT_NEAR(octaveUp[0], 0.01f, 1e-6f);
    EXPECT_NEAR(octaveUp[1], 0.03f, 1e-6f);
    EXPECT_NEAR(octaveUp[3], 0.07f, 1e-6f);
    EXPECT_FLOAT_EQ(octaveUp[4], 0.0f) << "twice as fast, so half as long";

    mixer.SetOutputRate(88200);
    mixer.Play(clip, 1.0f, 1.0f);
    const std::vector<float> doubled = Render(mixer, 3);
    // At this output rate a frame advances half a sample, so frame 1 blends 0.01 and 0.02 equally
    // into 0.015.
    EXPECT_NEAR(doubled[1], 0.015f, 1e-6f) << "halfway between the first two samples";
}

TEST(Mixer, LoopRunsOnUntilStopped) {
    Mixer mixer;
    const SoundClip clip = Ramp(3);
    const Mixer::Handle voice = mixer.Play(clip, 1.0f, 1.0f);
    mixer.SetLoop(voice, true);
    const std::vector<float> out = Render(mixer, 7);
    const std::vector<float> expected = {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(Mixer, VoicesSumUnderTheMasterVolumeAndClip) {
    Mixer mixer;
    const SoundClip half = Constant(0.5f, 10);
    mixer.Play(half, 1.0f, 1.0f);
    mixer.Play(half, 1.0f, 1.0f);
    mixer.Play(half, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 1.0f) << "1.5 is clipped";
    mixer.SetMasterVolume(0.2f);
    // The master volume applies before clipping: 1.5 * 0.2 = 0.3. Clipping the sum first would
    // give 0.2.
    EXPECT_NEAR(Render(mixer, 1)[0], 0.3f, 1e-6f);
    mixer.SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(Mixer, FullMixerReplacesItsOldestOneShotButNoLoop) {
    Mixer mixer;
    const SoundClip clip = Constant(0.01f, 1000);
    std::vector<Mixer::Handle> voices;
    for (int i = 0; i < Mixer::MaxVoices; ++i) voices.push_back(mixer.Play(clip, 1.0f, 1.0f));
    // Looping the oldest voice protects it, so the next oldest, voices[1], is the one replaced.
    mixer.SetLoop(voices[0], true);
    const Mixer::Handle extra = mixer.Play(clip, 1.0f, 1.0f);
    EXPECT_NE(extra, Mixer::NoVoice);
    EXPECT_TRUE(mixer.IsPlaying(voices[0])) << "the loop survives";
    EXPECT_FALSE(mixer.IsPlaying(voices[1])) << "the oldest one-shot made room";
    EXPECT_TRUE(mixer.IsPlaying(voices[2]));
    // The old handle must not reach the sound now playing in its place.
    mixer.Stop(voices[1]);
    EXPECT_TRUE(mixer.IsPlaying(extra));

    // The stale handle voices[1] is among these and has no effect, so extra is set separately.
    // With every voice looping there is nothing to replace, and Play is refused.
    for (Mixer::Handle v : voices) mixer.SetLoop(v, true);
    mixer.SetLoop(extra, true);
    EXPECT_EQ(mixer.Play(clip, 1.0f, 1.0f), Mixer::NoVoice);
}

TEST(Mixer, NothingToPlayGivesNoVoice) {
    Mixer mixer;
    const SoundClip empty;
    const SoundClip clip = Ramp(3);
    EXPECT_EQ(mixer.Play(empty, 1.0f, 1.0f), Mixer::NoVoice);
    EXPECT_EQ(mixer.Play(clip, 1.0f, 0.0f), Mixer::NoVoice);
    EXPECT_FALSE(mixer.IsPlaying(Mixer::NoVoice));
    // Handles that were never given out are ignored.
    mixer.Stop(12345);
    mixer.SetLoop(12345, true);
}

TEST(Mixer, NumbersThatAreNotFiniteNeitherPlayNorSpoilTheMix) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SoundClip clip = Constant(0.5f, 8);
    Mixer mixer;
    // An infinite rate on a loop would index the clip at NaN on its second frame.
    for (const float pitch : {inf, nan}) {
        const Mixer::Handle voice = mixer.Play(clip, 1.0f, pitch);
        mixer.SetLoop(voice, true);
        EXPECT_EQ(voice, Mixer::NoVoice) << pitch;
    }
    // A volume that is not finite still yields a playing voice, but a silent one. Only plain is
    // heard, at 0.5 * 0.5 = 0.25.
    const Mixer::Handle quiet = mixer.Play(clip, nan, 1.0f);
    const Mixer::Handle loud = mixer.Play(clip, inf, 1.0f);
    const Mixer::Handle plain = mixer.Play(clip, 0.5f, 1.0f);
    // A NaN volume must not stick: the valid volume set next takes full effect.
    mixer.SetVolume(plain, nan);
    mixer.SetVolume(plain, 0.5f);
    for (const float value : Render(mixer, 4)) EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(mixer.IsPlaying(quiet) && mixer.IsPlaying(loud));
    // A NaN master volume silences the output instead of spreading NaN into the buffer.
    mixer.SetMasterVolume(nan);
    for (const float value : Render(mixer, 4)) EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace railslide::platform
