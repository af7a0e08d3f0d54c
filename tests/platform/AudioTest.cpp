/*
 * Plays 20000 sounds through the recording audio to show that its history stays bounded while
 * handles keep counting and still reach recent sounds.
 */
#include "platform/audio/AudioService.h"

#include <gtest/gtest.h>

namespace railslide::platform {
namespace {

TEST(RecordingAudio, KeepsABoundedRecentHistoryWithWorkingHandles) {
    RecordingAudio audio;
    AudioHandle loop = 0, last = 0;
    for (int i = 0; i < 20000; ++i) {
        last = audio.Play(i % 2 ? audio.swipeClip : audio.buttonClip, 1.0f, 1.0f);
        if (i == 3) loop = last;
        ASSERT_LE(audio.played.size(), 2 * RecordingAudio::HistoryLimit);
    }
    EXPECT_LE(audio.played.capacity(), 2 * RecordingAudio::HistoryLimit + 1);
    EXPECT_GE(audio.played.size(), RecordingAudio::HistoryLimit);
    EXPECT_EQ(last, 20000u) << "handles keep counting";

    audio.Stop(loop);  // long forgotten: nothing to stop, nothing breaks
    audio.SetLoop(last, true);
    audio.Stop(last);
    EXPECT_TRUE(audio.played.back().looping);
    EXPECT_TRUE(audio.played.back().stopped);
    EXPECT_EQ(audio.Count("swipe") + audio.Count("button"), static_cast<int>(audio.played.size()));
    // The last sound has i = 19999, which is odd and so a swipe. Stopping it takes exactly one
    // swipe out of Playing, while Count still includes it.
    EXPECT_EQ(audio.Playing("swipe"), audio.Count("swipe") - 1);

    audio.Clear();
    // Clear also restarts the handle numbering at 1.
    EXPECT_EQ(audio.Play(audio.starClip, 1.0f, 1.0f), 1u);
}

}  // namespace
}  // namespace railslide::platform
