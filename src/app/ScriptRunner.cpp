#include "app/ScriptRunner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Time.h"

namespace railslide::app {

namespace {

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

Box BoxFromScreen(float x, float y, float w, float h, float screenHeight, float scale) {
    return {x * scale, (screenHeight - (y + h)) * scale, w * scale, h * scale};
}

void ScriptRunner::Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) {
    host.PointerDown(from, touch);
    host.StepFrames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        host.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)), touch);
        host.StepFrames(1);
    }
    host.PointerUp(to, touch);
    host.StepFrames(1);
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::string& error) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& command : commands) {
        if (host.QuitRequested()) return true;
        auto fail = [&](const std::string& reason) {
            error = sourceName + ":" + std::to_string(command.line) + ": " + reason;
            return false;
        };
        switch (command.kind) {
            case Kind::Frames: host.StepFrames(command.frames); break;
            case Kind::Wait: host.StepFrames(platform::Time::FramesFor(command.seconds, FrameSeconds)); break;
            case Kind::Swipe:
            case Kind::TouchSwipe: {
                const Vec2 from = host.ScreenCentre();
                Drag(from, from + Offset(command.direction, SwipePixels), SwipeMoveFrames, command.kind == Kind::TouchSwipe);
                break;
            }
            case Kind::Tap: {
                Vec2 centre;
                if (!host.FindElement(command.argument, centre)) {
                    return fail("no active interface element named '" + command.argument + "'");
                }
                Drag(centre, centre, 0, false);
                break;
            }
            case Kind::Where: {
                Box box;
                if (!host.FindElementBox(command.argument, box)) {
                    return fail("no active interface element named '" + command.argument + "'");
                }
                // Hundredths of a pixel are finer than any finger, and keep the line short.
                auto pixels = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
                nlohmann::ordered_json line;
                line["name"] = command.argument;
                line["x"] = pixels(box.x);
                line["y"] = pixels(box.y);
                line["w"] = pixels(box.w);
                line["h"] = pixels(box.h);
                out << line.dump() << '\n' << std::flush;
                break;
            }
            case Kind::Key:
                if (!host.KeyPress(command.key)) return fail("this runtime has no keyboard");
                host.StepFrames(1);
                break;
            case Kind::State: out << host.State() << '\n' << std::flush; break;
            case Kind::Screenshot: {
                std::string reason;
                if (!host.Screenshot(command.argument, reason)) return fail(reason);
                break;
            }
            case Kind::Quit: return true;
        }
    }
    return true;
}

}  // namespace railslide::app
