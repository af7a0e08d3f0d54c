#include "app/Script.h"

#include <gtest/gtest.h>

namespace railslide::app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsCommandsSkippingCommentsAndBlankLines) {
    std::string error;
    const auto commands = ParseScript(
        "# open the first level\n"
        "frames 30\n"
        "\n"
        "tap level 1   # the button's name has a space\n"
        "wait 0.5\r\n"
        "swipe left\n"
        "touch-swipe up\n"
        "state\n"
        "screenshot out/level.png\n"
        "quit",
        "play.txt", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 8u);
    EXPECT_EQ((*commands)[0].kind, Kind::Frames);
    EXPECT_EQ((*commands)[0].frames, 30);
    EXPECT_EQ((*commands)[1].kind, Kind::Tap);
    EXPECT_EQ((*commands)[1].argument, "level 1");
    EXPECT_EQ((*commands)[1].line, 4);
    EXPECT_DOUBLE_EQ((*commands)[2].seconds, 0.5);
    EXPECT_EQ((*commands)[3].direction, SwipeDirection::Left);
    EXPECT_EQ((*commands)[4].kind, Kind::TouchSwipe);
    EXPECT_EQ((*commands)[4].direction, SwipeDirection::Up);
    EXPECT_EQ((*commands)[5].kind, Kind::State);
    EXPECT_EQ((*commands)[6].argument, "out/level.png");
    EXPECT_EQ((*commands)[7].kind, Kind::Quit);
}

TEST(Script, NamesTheLineOfTheFirstBadCommand) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frames 2\njump\n", "s.txt:2: unknown command 'jump'"},
        {"frames -1", "s.txt:1: frames takes a whole number of frames from 0 to 216000, not '-1'"},
        {"frames", "s.txt:1: frames takes a whole number of frames from 0 to 216000, not ''"},
        {"frames 216001", "s.txt:1: frames takes a whole number of frames from 0 to 216000, not '216001'"},
        {"frames 2.5", "s.txt:1: frames takes a whole number of frames from 0 to 216000, not '2.5'"},
        {"frames +3", "s.txt:1: frames takes a whole number of frames from 0 to 216000, not '+3'"},
        {"wait soon", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not 'soon'"},
        {"wait nan", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not 'nan'"},
        {"wait 40000000", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '40000000'"},
        {"wait 0x10", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '0x10'"},
        {"wait 1e3", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '1e3'"},
        {"wait -0", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '-0'"},
        {"wait 1.", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '1.'"},
        {"wait 3600.5", "s.txt:1: wait takes a number of seconds from 0 to 3600, such as 1.5, not '3600.5'"},
        {"\n\nswipe sideways", "s.txt:3: swipe takes left, right, up or down, not 'sideways'"},
        {"tap", "s.txt:1: tap needs the name of an interface element"},
        {"where", "s.txt:1: where needs the name of an interface element"},
        {"state now", "s.txt:1: state takes nothing after it"},
        {"key q", "s.txt:1: key takes z or backspace, not 'q'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, NumbersInRangeReadAsWritten) {
    std::string error;
    const auto commands = ParseScript("frames 0\nframes 216000\nframes 0007\nwait .25\nwait 3600\nwait 0000000000001.5\n",
                                      "s.txt", error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ((*commands)[1].frames, 216000);
    EXPECT_EQ((*commands)[2].frames, 7);
    EXPECT_DOUBLE_EQ((*commands)[3].seconds, 0.25);
    EXPECT_DOUBLE_EQ((*commands)[4].seconds, 3600.0);
    EXPECT_DOUBLE_EQ((*commands)[5].seconds, 1.5);
}

TEST(Script, EmptyScriptIsNoCommands) {
    std::string error;
    const auto commands = ParseScript("", "s.txt", error);
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
}

}  // namespace
}  // namespace railslide::app
