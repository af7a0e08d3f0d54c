#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace railslide::app {
namespace {

class FakeHost : public ScriptHost {
public:
    void StepFrames(int frames) override { log << "frames " << frames << ";"; }
    void WaitSeconds(double seconds) override { log << "wait " << seconds << ";"; }
    void Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) override {
        log << (touch ? "touch " : "mouse ") << from.x << "," << from.y << "->" << to.x << "," << to.y << "/"
            << moveFrames << ";";
    }
    Vec2 ScreenCentre() const override { return {270, 480}; }
    bool FindElement(const std::string& name, Vec2& centre) override {
        if (name != "playButton") return false;
        centre = {100, 200};
        return true;
    }
    bool FindElementBox(const std::string& name, Box& box) override {
        if (name != "playButton") return false;
        box = BoxFromScreen(50, 150, 100, 40.5f, 960, 0.5f);
        return true;
    }
    void Press(Vec2 at) override { log << "press " << at.x << "," << at.y << ";"; }
    std::string State() const override { return R"({"scene":"Menu"})"; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "screenshots need the window runtime";
        return false;
    }
    mutable std::ostringstream log;
};

struct Ran {
    bool ok;
    std::string error, out, log;
};

Ran RunScript(const char* text) {
    FakeHost host;
    std::ostringstream out;
    std::string error;
    const auto commands = ParseScript(text, "s.txt", error);
    EXPECT_TRUE(commands) << error;
    ScriptRunner runner(host, out, "s.txt");
    const bool ok = runner.Run(*commands, error);
    return {ok, error, out.str(), host.log.str()};
}

TEST(ScriptRunner, SwipesAreDragsOf120PixelsFromTheCentre) {
    const Ran r = RunScript("swipe up\ntouch-swipe left\nswipe down\nswipe right\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log,
              "mouse 270,480->270,600/6;touch 270,480->150,480/6;mouse 270,480->270,360/6;"
              "mouse 270,480->390,480/6;");
}

TEST(ScriptRunner, RunsInOrderAndStopsAtQuit) {
    const Ran r = RunScript("frames 3\nwait 0.5\ntap playButton\nstate\nquit\nframes 9\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "frames 3;wait 0.5;press 100,200;");
    EXPECT_EQ(r.out, "{\"scene\":\"Menu\"}\n");
}

TEST(ScriptRunner, WhereGivesTheElementsBoxFromTheTopLeftInTheHostsPixels) {
    const Ran r = RunScript("where playButton\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.out, "{\"name\":\"playButton\",\"x\":25.0,\"y\":384.75,\"w\":50.0,\"h\":20.25}\n");
    EXPECT_EQ(r.log, "");
    const Ran missing = RunScript("where storePanel\n");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "s.txt:1: no active interface element named 'storePanel'");
}

TEST(ScriptRunner, ACommandThatCannotRunStopsTheScriptWithItsLine) {
    Ran r = RunScript("frames 1\ntap storePanel\nframes 2\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:2: no active interface element named 'storePanel'");
    EXPECT_EQ(r.log, "frames 1;");

    r = RunScript("screenshot shot.png\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:1: screenshots need the window runtime");
}

}  // namespace
}  // namespace railslide::app
