/*
 * Plays a turning stand through its whole cycle on a headless runtime: full speed, easing to rest,
 * and waking on input. Time passes only through stepped frames, so the waits can be taken from the
 * component's own turnSeconds and easeSeconds. Each wake ends with the stand at rest again, which
 * is where the next one has to start.
 */
#include <gtest/gtest.h>

#include "content/Turntable.h"
#include "platform/HeadlessRuntime.h"
#include "platform/scene/GameObject.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// Seconds of fixed 1/60 s frames.
void Play(HeadlessRuntime& runtime, float seconds) {
    // The cast drops a part of a frame: 0.99 seconds is 59 frames, not 59.4.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) runtime.Step();
}

float Angle(const GameObject& stand) { return stand.transform.LocalEulerAngles().y; }

TEST(Turntable, ComesToRestWhenLeftAloneAndTurnsAgainAtATouchOrTheMouse) {
    HeadlessRuntime runtime;
    GameObject& stand = GameObject::Create("skinPreview");
    content::Turntable& turntable = stand.AddComponent<content::Turntable>();
    Play(runtime, 1.0f);
    const float early = Angle(stand);
    Play(runtime, 1.0f);
    EXPECT_NEAR(Angle(stand) - early, turntable.degreesPerSecond, 1.0f) << "full speed while fresh";

    // The two seconds already played are the margin on top of the full turn and ease.
    Play(runtime, turntable.turnSeconds + turntable.easeSeconds);
    EXPECT_EQ(turntable.Speed(), 0.0f);
    const float rest = Angle(stand);
    Play(runtime, 5.0f);
    EXPECT_EQ(Angle(stand), rest) << "at rest nothing moves";

    const struct {
        const char* what;
        void (*act)(Input&);
    } wakes[] = {
        {"a touch", [](Input& in) { in.BeginTouch(1, {100.0f, 100.0f}); }},
        {"a click", [](Input& in) { in.PressMouse({100.0f, 100.0f}); }},
        {"the mouse moving", [](Input& in) { in.MoveMouse({321.0f, 123.0f}); }},
        {"a key", [](Input& in) { in.PressKey(Key::Z); }},
    };
    for (const auto& wake : wakes) {
        wake.act(runtime.input);
        runtime.Step();
        // Both releases run after every wake, whichever it was, so no touch or button stays held
        // into the wait for rest.
        runtime.input.EndTouch(1, {100.0f, 100.0f});
        runtime.input.ReleaseMouse({100.0f, 100.0f});
        // One ease is enough to be back at full speed, which Speed gives as 1, a fraction and not
        // degrees.
        Play(runtime, turntable.easeSeconds);
        EXPECT_EQ(turntable.Speed(), 1.0f) << wake.what;
        EXPECT_NE(Angle(stand), rest) << wake.what;
        Play(runtime, turntable.turnSeconds + turntable.easeSeconds);
        EXPECT_EQ(turntable.Speed(), 0.0f) << wake.what;
    }
}

}  // namespace
