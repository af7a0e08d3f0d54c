#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace railslide::platform {
class InterfaceSystem;
class Runtime;
}

namespace railslide::app {

// A rectangle in a host's own pixels, origin at the top left: what a tester's tool touches.
struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// A screen rectangle (pixels, origin at the bottom left) as a host's box: flipped to the top
// left, then scaled from screen pixels to the host's own.
Box BoxFromScreen(float x, float y, float w, float h, float screenHeight, float scale);

// Tells a runtime without a window of its own what a window would: focus or visibility.
void ApplyWindowChange(platform::Runtime& runtime, WindowChange change);

// What a press at the centre of an interface element would do.
struct TapAnswer {
    bool reaches = false;   // a finger's press there would reach it
    bool known = false;     // an element of that name exists, shown or not
    bool onScreen = false;  // shown, and its centre is on the screen
    Vec2 at;                // its centre in screen pixels
    std::string reason;     // why not: "'level 64' is off screen"
};

// What a script drives: the running game, in whichever runtime. A host steps frames, feeds
// the pointer and takes pictures; waits, drags and taps are the runner's, the same everywhere.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Frames of ScriptRunner::FrameSeconds each.
    virtual void StepFrames(int frames) = 0;
    // Pointer input for the next frame: the mouse, or one finger when `touch`.
    virtual void PointerDown(Vec2 at, bool touch) = 0;
    virtual void PointerMove(Vec2 at, bool touch) = 0;
    virtual void PointerUp(Vec2 at, bool touch) = 0;
    virtual Vec2 ScreenCentre() const = 0;
    // Whether a tap on the interface element called `name` (or labelled so, as the state line
    // does for repeated names) would reach it.
    virtual TapAnswer CheckTap(const std::string& name) = 0;
    // The active interface element called `name` in the host's own pixels (the window's on the
    // desktop, the page's CSS pixels in a browser); false when there is none.
    virtual bool FindElementBox(const std::string& name, Box& box) = 0;
    // A key press for the next frame, through the same way as the player's; false where the
    // host has no keyboard.
    virtual bool KeyPress(platform::Key) { return false; }
    // Characters typed for the next frame; false where the host has no keyboard.
    virtual bool TypeText(const std::string&) { return false; }
    // A turn of the mouse wheel for the next frame, in notches (y above 0 away from the
    // player); false where the host has no wheel.
    virtual bool Wheel(Vec2) { return false; }
    // The window loses or gains focus, or is hidden or shown, as when the player switches away
    // or minimises it; false where the host has no window to change.
    virtual bool ChangeWindow(WindowChange) { return false; }
    // One line of JSON describing the game now.
    virtual std::string State() const = 0;
    // Saves the current frame; false with a reason when it cannot.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // The window was closed, or the game asked to stop.
    virtual bool QuitRequested() const { return false; }

    // CheckTap answered from a runtime's interface.
    static TapAnswer AskInterface(platform::InterfaceSystem& interface, const std::string& name);
};

// Runs parsed commands in order. `state` lines go to `out`, flushed after every command. Stops
// at `quit`, at the end, or at the first command that cannot be carried out, which it reports
// in `error` with its line. A tap that would not reach its element is one of those.
class ScriptRunner {
public:
    static constexpr float SwipePixels = 120.0f;
    static constexpr int SwipeMoveFrames = 6;
    // Scripts run on fixed frames in every runtime, so a wait is game time.
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    ScriptRunner(ScriptHost& host, std::ostream& out, std::string sourceName)
        : host(host), out(out), sourceName(std::move(sourceName)) {}

    bool Run(const std::vector<ScriptCommand>& commands, std::string& error);
    // One command; `quit` becomes true at `quit` or when the host wants to stop.
    bool RunOne(const ScriptCommand& command, std::string& error, bool& quit);

private:
    // A press at `from`, moveFrames frames of even movement, a release at `to`, each in a frame
    // of its own.
    void Drag(Vec2 from, Vec2 to, int moveFrames, bool touch);

    ScriptHost& host;
    std::ostream& out;
    std::string sourceName;
};

}  // namespace railslide::app
