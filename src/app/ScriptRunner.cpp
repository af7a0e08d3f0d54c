/*
 * Carries out parsed script commands one at a time by calling a ScriptHost, turning swipes, taps
 * and waits into pointer calls and frame steps. Run hands each command to RunOne, which looks up a
 * named element through the host before it acts on it. Input is queued for the next frame, so an
 * input call is followed by StepFrames before the next command starts. A command that cannot be
 * carried out ends the run with a "source:line: reason" message.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

namespace {

// Screen y grows upwards here, so Up adds to y and Down takes from it: 120 pixels Down is {0,
// -120}.
Vec2 Offset(SwipeDirection direction, float pixels) {
    switch (direction) {
        case SwipeDirection::Left: return {-pixels, 0.0f};
        case SwipeDirection::Right: return {pixels, 0.0f};
        case SwipeDirection::Up: return {0.0f, pixels};
        case SwipeDirection::Down: return {0.0f, -pixels};
    }
    return {0.0f, 0.0f};
}

}  // namespace

void ApplyWindowChange(platform::Runtime& runtime, WindowChange change) {
    switch (change) {
        case WindowChange::FocusLost: runtime.SetFocused(false); break;
        case WindowChange::FocusGained: runtime.SetFocused(true); break;
        case WindowChange::Hidden: runtime.SetVisible(false); break;
        case WindowChange::Shown: runtime.SetVisible(true); break;
        // Nothing is changed on the runtime for a close, so a host that wants to act on one must
        // do so itself.
        case WindowChange::Close: break;
    }
}

Box BoxFromScreen(float x, float y, float w, float h, float screenHeight, float scale) {
    // The box's top edge is y + h when counted from the bottom, hence the subtraction. With y 100,
    // h 50, a 600 pixel screen and scale 0.5 the top is (600 - 150) * 0.5 = 225.
    return {x * scale, (screenHeight - (y + h)) * scale, w * scale, h * scale};
}

void ScriptRunner::Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) {
    host.PointerDown(from, touch);
    host.StepFrames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        // The fraction ends at exactly 1, so the last move lands on `to`: 120 pixels in 6 frames
        // go 20 at a time. With moveFrames 0 the loop is skipped, so nothing is divided by zero.
        host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)), touch);
        host.StepFrames(1);
    }
    host.PointerUp(to, touch);
    host.StepFrames(1);
}

TapAnswer ScriptHost::AskInterface(platform::InterfaceSystem& interface, const std::string& name) {
    using Verdict = platform::InterfaceSystem::TapVerdict;
    const platform::InterfaceSystem::TapCheck check = interface.CheckTap(name);
    TapAnswer answer;
    answer.reaches = check.verdict == Verdict::Reaches;
    answer.known = check.verdict != Verdict::Missing;
    // An element that is on screen but not reachable for another reason still counts here, which
    // is enough for a swipe to start on it.
    answer.onScreen = answer.known && check.verdict != Verdict::Hidden && check.verdict != Verdict::OffScreen;
    answer.at = check.point;
    // The reason stays empty when the tap reaches. An answer with onScreen false has reaches false
    // too, so callers that test either flag find a reason.
    if (!answer.reaches) answer.reason = platform::InterfaceSystem::Explain(name, check);
    return answer;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::string& error) {
    for (const ScriptCommand& command : commands) {
        bool quit = false;
        if (!RunOne(command, error, quit)) return false;
        // Quitting is a success: the remaining commands are dropped and `error` is left alone.
        if (quit) return true;
    }
    return true;
}

bool ScriptRunner::RunOne(const ScriptCommand& command, std::string& error, bool& quit) {
    using Kind = ScriptCommand::Kind;
    // Asked before the command runs, so a host that wants to stop ends the script without this
    // command touching it.
    quit = host.QuitRequested();
    if (quit) return true;
    auto fail = [&](const std::string& reason) {
        error = sourceName + ":" + std::to_string(command.line) + ": " + reason;
        return false;
    };
    switch (command.kind) {
        case Kind::Frames: host.StepFrames(command.frames); break;
        case Kind::Wait: host.StepFrames(platform::Time::FramesFor(command.seconds, FrameSeconds)); break;
        case Kind::WaitUntil: {
            std::string name = command.argument;
            double limit = command.seconds;
            // The fallback name and its own time limit are chosen once, before waiting, and only
            // if the first name is unknown at that moment. The loop does not switch back if the
            // first element appears later.
            if (!command.limitName.empty() && !host.CheckTap(name).known) {
                name = command.limitName;
                limit = command.limitSeconds;
            }
            const int limitFrames = platform::Time::FramesFor(limit, FrameSeconds);
            // The check comes before the step, so an element that is already reachable costs no
            // frames and a limit of 0 still gets one look. With limitFrames 60 there are up to 61
            // checks and 60 steps.
            for (int frame = 0;; ++frame) {
                const TapAnswer answer = host.CheckTap(name);
                if (answer.reaches) break;
                if (frame >= limitFrames) {
                    // A stream prints 2 as "2", where std::to_string would give "2.000000".
                    std::ostringstream seconds;
                    seconds << limit;
                    return fail(answer.reason + " after " + seconds.str() + " s");
                }
                host.StepFrames(1);
                if (host.QuitRequested()) {
                    quit = true;
                    return true;
                }
            }
            break;
        }
        case Kind::Swipe:
        case Kind::TouchSwipe: {
            Vec2 from = host.ScreenCentre();
            if (!command.argument.empty()) {
                const TapAnswer answer = host.CheckTap(command.argument);
                if (!answer.onScreen) return fail(answer.reason);
                from = answer.at;
            }
            Drag(from, from + Offset(command.direction, SwipePixels), SwipeMoveFrames, command.kind == Kind::TouchSwipe);
            break;
        }
        case Kind::Tap: {
            const TapAnswer answer = host.CheckTap(command.argument);
            if (!answer.reaches) return fail(answer.reason);
            // With no move frames this is a press and a release at the same point, two frames in
            // all.
            Drag(answer.at, answer.at, 0, false);
            break;
        }
        case Kind::Where: {
            Box box;
            if (!host.FindElementBox(command.argument, box)) {
                return fail("no active interface element named '" + command.argument + "'");
            }
            // Hundredths of a pixel are finer than any finger, and keep the line short.
            auto pixels = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
            // The ordered type keeps the keys in the order they are added, so the line reads the
            // same way each time.
            nlohmann::ordered_json line;
            line["name"] = command.argument;
            line["x"] = pixels(box.x);
            line["y"] = pixels(box.y);
            line["w"] = pixels(box.w);
            line["h"] = pixels(box.h);
            out << line.dump() << '\n';
            break;
        }
        case Kind::Key:
            if (!host.KeyPress(command.key)) return fail("this runtime has no keyboard");
            // The press waits for the next frame, so one is stepped here to let the game see it
            // before the following command.
            host.StepFrames(1);
            break;
        case Kind::Type:
            if (!host.TypeText(command.argument)) return fail("this runtime has no keyboard");
            host.StepFrames(1);
            break;
        case Kind::Wheel:
            if (!host.Wheel(Vec2(0.0f, command.notches))) return fail("this runtime has no mouse wheel");
            host.StepFrames(1);
            break;
        case Kind::Window:
            if (!host.ChangeWindow(command.change)) return fail("this runtime has no window to change");
            host.StepFrames(1);
            break;
        case Kind::State: out << host.State() << '\n'; break;
        case Kind::Screenshot: {
            std::string reason;
            if (!host.Screenshot(command.argument, reason)) return fail(reason);
            break;
        }
        case Kind::Quit: quit = true; break;
    }
    out << std::flush;
    return true;
}

}  // namespace railslide::app
