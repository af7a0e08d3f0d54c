#include "flow/LevelMaking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "grid/DailyLevel.h"

namespace railslide {
namespace {

// Polls as frames would until the level is made, or gives up after `frames`.
std::optional<MadeLevel> PollFrames(LevelMaking& maker, int frames, int& taken) {
    std::optional<MadeLevel> made;
    for (taken = 1; taken <= frames; ++taken) {
        if (maker.Poll(made)) return made;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "not made in " << frames << " frames";
    return made;
}

// On a worker or a fixed share a frame, the level made is the one-shot maker's, and a script's
// run takes the same frames every time.
TEST(LevelMaking, MakesTheOneShotMakersLevelOffTheFrame) {
    const auto whole = EndlessLevel::Fresh(30);
    ASSERT_TRUE(whole);
    for (const bool steady : {false, true}) {
        LevelMaking maker;
        maker.Start(EndlessLevel::BeginFresh(30), steady);
        EXPECT_TRUE(maker.Busy());
        int taken = 0;
        const auto made = PollFrames(maker, 20'000, taken);
        EXPECT_FALSE(maker.Busy());
        ASSERT_TRUE(made) << steady;
        EXPECT_EQ(made->level, whole->level) << steady;
        EXPECT_EQ(made->fewest, whole->fewest) << steady;
        if (steady) {
            maker.Start(EndlessLevel::BeginFresh(30), steady);
            int again = 0;
            PollFrames(maker, 20'000, again);
            EXPECT_EQ(again, taken);
        }
    }
}

// Stopping, starting another over it and dropping the maker never wait for the work in hand,
// and a shipped level is ready on the first frame.
TEST(LevelMaking, StopsAtOnceAndTakesAShippedLevelAtOnce) {
    auto maker = std::make_unique<LevelMaking>();
    maker->Start(DailyLevel::BeginFresh(*CalendarDate::Parse("2040-06-15")), false);
    maker->Stop();
    EXPECT_FALSE(maker->Busy());
    std::optional<MadeLevel> made;
    EXPECT_FALSE(maker->Poll(made));
    maker->Start(DailyLevel::BeginFresh(*CalendarDate::Parse("2040-06-16")), false);
    maker->Start(EndlessLevel::Begin(3), false);
    int taken = 0;
    made = PollFrames(*maker, 1, taken);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->shipped);
    maker->Start(DailyLevel::BeginFresh(*CalendarDate::Parse("2040-06-17")), false);
    maker.reset();
}

}  // namespace
}  // namespace railslide
