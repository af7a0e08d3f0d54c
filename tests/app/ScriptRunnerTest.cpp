/*
 * Runs short scripts through ScriptRunner against a fake host and checks what the host was asked
 * to do, what was printed and how a failure reads. RunScript parses the text, runs it on a new
 * host and returns the result, error, output and host log as plain values. The host writes frames
 * and pointer events to one log, so the tests can compare their exact order, and Drags shortens
 * such a log for the swipe tests.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/core/Time.h"

namespace railslide::app {
namespace {

// Records input instead of acting on it and answers queries from a fixed set of element names. It
// overrides nothing for keys, which the keyboard test relies on.
class FakeHost : public ScriptHost {
public:
    void StepFrames(int frames) override {
        log << "frames " << frames << ";";
        stepped += frames;
    }
    void PointerDown(Vec2 at, bool touch) override { Pointer(touch, "down", at); }
    void PointerMove(Vec2 at, bool touch) override { Pointer(touch, "move", at); }
    void PointerUp(Vec2 at, bool touch) override { Pointer(touch, "up", at); }
    // Entries read like "mouse down 270,480;". Drags splits them at the ';' and the spaces, so a
    // change of format here has to be made there too.
    void Pointer(bool touch, const char* what, Vec2 at) {
        log << (touch ? "touch " : "mouse ") << what << " " << at.x << "," << at.y << ";";
    }
    Vec2 ScreenCentre() const override { return {270, 480}; }
    // playButton can be tapped; storeButton is covered; levelsPanel comes up after `framesUntilShown`
    // frames; "level 12" is a shown element whose name ends in a number.
    TapAnswer CheckTap(const std::string& name) override {
        TapAnswer answer;
        answer.known = name == "playButton" || name == "storeButton" || name == "levelsPanel" || name == "level 12";
        answer.onScreen = answer.known;
        answer.at = name == "storeButton" ? Vec2{10, 20} : Vec2{100, 200};
        // stepped is the running total of frames, so with framesUntilShown at 12 levelsPanel is
        // covered until 12 frames have gone by; at the default 0 it can be tapped at once.
        answer.reaches = name == "playButton" || name == "level 12" || (name == "levelsPanel" && stepped >= framesUntilShown);
        if (!answer.known) answer.reason = "no active interface element named '" + name + "'";
        else if (!answer.reaches) answer.reason = "'" + name + "' is covered by 'level 22'";
        return answer;
    }
    bool FindElementBox(const std::string& name, Box& box) override {
        if (name != "playButton") return false;
        // The y expected by the where test comes from these: the top edge is 150 + 40.5 = 190.5 up
        // from the bottom, so 960 - 190.5 = 769.5 down from the top, and scaled by 0.5 that is
        // 384.75.
        box = BoxFromScreen(50, 150, 100, 40.5f, 960, 0.5f);
        return true;
    }
    std::string State() const override { return R"({"scene":"Menu"})"; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "screenshots need the window runtime";
        return false;
    }
    mutable std::ostringstream log;
    int stepped = 0;
    int framesUntilShown = 0;
};

struct Ran {
    bool ok;
    std::string error, out, log;
};

Ran RunScript(const char* text, int framesUntilShown = 0) {
    FakeHost host;
    host.framesUntilShown = framesUntilShown;
    std::ostringstream out;
    std::string error;
    const auto commands = ParseScript(text, "s.txt", error);
    EXPECT_TRUE(commands) << error;
    ScriptRunner runner(host, out, "s.txt");
    const bool ok = runner.Run(*commands, error);
    return {ok, error, out.str(), host.log.str()};
}

// A drag as "press from -> release to / moves", checking that each input has a frame.
std::string Drags(const std::string& log) {
    std::string out;
    std::size_t at = 0;
    int moves = 0;
    while (at < log.size()) {
        // The loop needs every entry to end in ';': end + 1 is then the start of the next entry,
        // or the log's size after the last.
        const std::size_t end = log.find(';', at);
        const std::string step = log.substr(at, end - at);
        at = end + 1;
        // After the last entry this is an empty string, so an input at the very end with no frame
        // behind it fails the check below.
        const std::string next = log.substr(at, log.find(';', at) - at);
        if (step.starts_with("frames")) continue;
        EXPECT_EQ(next, "frames 1") << "after " << step;
        const std::size_t space = step.find(' ');
        const std::string device = step.substr(0, space);
        const std::string rest = step.substr(space + 1);
        if (rest.starts_with("down ")) {
            out += device + " " + rest.substr(5);
            moves = 0;
        } else if (rest.starts_with("move ")) {
            ++moves;
        } else {
            out += "->" + rest.substr(3) + "/" + std::to_string(moves) + ";";
        }
    }
    return out;
}

TEST(ScriptRunner, SwipesAreDragsOf120PixelsFromTheCentre) {
    const Ran r = RunScript("swipe up\ntouch-swipe left\nswipe down\nswipe right\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Drags(r.log),
              "mouse 270,480->270,600/6;touch 270,480->150,480/6;mouse 270,480->270,360/6;"
              "mouse 270,480->390,480/6;");
    // Drags drops the positions between press and release, so the raw log is checked too: six
    // moves of 20 pixels make the 120, and up raises y.
    EXPECT_TRUE(r.log.starts_with("mouse down 270,480;frames 1;mouse move 270,500;frames 1;mouse move 270,520;"))
        << r.log;
}

TEST(ScriptRunner, AWaitStepsTheFramesThatFinishAWaitOfThatLength) {
    // Kept as text so that the script and std::stod read the same digits. 0.016667 and 0.016675
    // lie just above 1/60 s, where rounding matters, and a wait of 0 still reaches the host as one
    // call.
    for (const std::string seconds : {"0.5", "1", "0.1", "0.016667", "0.016675", "2.5", "0"}) {
        const Ran r = RunScript(("wait " + seconds + "\n").c_str());
        const int frames = platform::Time::FramesFor(std::stod(seconds), ScriptRunner::FrameSeconds);
        EXPECT_EQ(r.log, "frames " + std::to_string(frames) + ";") << seconds;
    }
    EXPECT_EQ(RunScript("wait 0.5\n").log, "frames 30;");
}

TEST(ScriptRunner, AKeyNeedsAHostWithAKeyboard) {
    const Ran r = RunScript("frames 1\nkey z\nframes 2\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:2: this runtime has no keyboard");
    EXPECT_EQ(r.log, "frames 1;");
}

TEST(ScriptRunner, RunsInOrderAndStopsAtQuit) {
    // quit ends the script as a success, so the 9 frames are not stepped. A tap is a press and a
    // release with one frame after each.
    const Ran r = RunScript("frames 3\nwait 0.5\ntap playButton\nstate\nquit\nframes 9\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "frames 3;frames 30;mouse down 100,200;frames 1;mouse up 100,200;frames 1;");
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
    // The frame before the failing tap stays in the log and the two after it are missing: nothing
    // is undone and nothing later runs.
    EXPECT_EQ(r.log, "frames 1;");

    r = RunScript("tap storeButton\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:1: 'storeButton' is covered by 'level 22'");
    EXPECT_EQ(r.log, "") << "a tap that cannot reach its element presses nothing";

    r = RunScript("screenshot shot.png\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:1: screenshots need the window runtime");
}

TEST(ScriptRunner, SwipesStartOnANamedElement) {
    Ran r = RunScript("swipe left from storeButton\ntouch-swipe up from playButton\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Drags(r.log), "mouse 10,20->-110,20/6;touch 100,200->100,320/6;") << "covered does not matter to a drag";
    r = RunScript("swipe up from nothing\n");
    EXPECT_EQ(r.error, "s.txt:1: no active interface element named 'nothing'");
}

TEST(ScriptRunner, WaitUntilStepsFramesUntilTheElementCanBeTapped) {
    Ran r = RunScript("wait-until levelsPanel\ntap playButton\n", 12);
    EXPECT_TRUE(r.ok) << r.error;
    // The wait steps single frames and stops as soon as the panel can be tapped, giving 12
    // entries; the tap adds press, frame, release, frame.
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), ';'), 12 + 4) << r.log;

    // The default limit is 5 s of game; a given one counts instead.
    r = RunScript("wait-until levelsPanel\n", 1000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "s.txt:1: 'levelsPanel' is covered by 'level 22' after 5 s");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), ';'), 300);
    r = RunScript("wait-until levelsPanel 0.5\n", 1000);
    EXPECT_EQ(r.error, "s.txt:1: 'levelsPanel' is covered by 'level 22' after 0.5 s");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), ';'), 30);

    // A name that ends in a number is the whole name when there is such an element.
    r = RunScript("wait-until level 12\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.log, "");
    // No element is called "nothing 2", so the 2 is read as the limit. An unknown name does not
    // fail at once: the error reports the whole 2 s.
    r = RunScript("wait-until nothing 2\n");
    EXPECT_EQ(r.error, "s.txt:1: no active interface element named 'nothing' after 2 s");
}

}  // namespace
}  // namespace railslide::app
