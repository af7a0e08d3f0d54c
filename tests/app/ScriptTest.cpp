/*
 * Feeds script text to ParseScript and checks the commands or the error message that come back.
 * Parsing is all or nothing: a good script gives a list in the order written, while a bad one
 * gives no list and a message that starts with the given file name and the line. The parser has no
 * host to ask which elements exist, so a wait-until line that can be read in two ways keeps both
 * readings for the runner.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace railslide::app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsCommandsSkippingCommentsAndBlankLines) {
    std::string error;
    // One script covers the line handling: a whole-line comment, an empty line, a comment after a
    // command, a \r\n ending and a last line with no newline. Spaces before the # are dropped,
    // while the one inside "level 1" is kept.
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
    // Numbers are plain digits with at most one point, so signs, exponents and hex are refused
    // even where the value would fit: 1e3 is 1000 and 0x10 is 16, both under 3600. Names are
    // case-sensitive, a missing word is quoted as '', and the last text fails on its accented
    // letter, which is two bytes of UTF-8.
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
        {"key q", "s.txt:1: key takes left, right, up, down, w, a, s, d, escape, back, enter, space, r, z, backspace or y, not 'q'"},
        {"\nkey", "s.txt:2: key takes left, right, up, down, w, a, s, d, escape, back, enter, space, r, z, backspace or y, not ''"},
        {"key Left", "s.txt:1: key takes left, right, up, down, w, a, s, d, escape, back, enter, space, r, z, backspace or y, not 'Left'"},
        {"wheel", "s.txt:1: wheel takes up or down, not ''"},
        {"wheel down 0", "s.txt:1: wheel turns 1 to 100 notches, not '0'"},
        {"wheel up 101", "s.txt:1: wheel turns 1 to 100 notches, not '101'"},
        {"focus away", "s.txt:1: focus takes lost or gained, not 'away'"},
        {"window lost", "s.txt:1: window takes hidden, shown or close, not 'lost'"},
        {"type", "s.txt:1: type needs the characters to type"},
        {"type caf\xc3\xa9", "s.txt:1: type takes printable characters only"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the one before cannot make this one
        // pass.
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, KeysWheelAndWindowChanges) {
    // Every key by its name, and the name back from the key.
    for (int k = 0; k < platform::KeyCount; ++k) {
        const auto key = static_cast<platform::Key>(k);
        std::string error;
        const auto commands = ParseScript("key " + std::string(KeyName(key)), "s.txt", error);
        ASSERT_TRUE(commands) << error;
        EXPECT_EQ((*commands)[0].kind, Kind::Key);
        EXPECT_EQ((*commands)[0].key, key) << KeyName(key);
    }
    std::string error;
    const auto commands =
        ParseScript("wheel down\nwheel up 3\nfocus lost\nfocus gained\nwindow hidden\nwindow shown\n", "s.txt", error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ((*commands)[0].kind, Kind::Wheel);
    // Down is negative, and a wheel command without a count turns one notch.
    EXPECT_EQ((*commands)[0].notches, -1.0f);
    EXPECT_EQ((*commands)[1].notches, 3.0f);
    // In the order of the script's last four lines; the two wheel commands come first, hence the i
    // + 2 below. focus and window give the same kind and differ in change.
    const WindowChange changes[] = {WindowChange::FocusLost, WindowChange::FocusGained, WindowChange::Hidden,
                                    WindowChange::Shown};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*commands)[static_cast<std::size_t>(i + 2)].kind, Kind::Window);
        EXPECT_EQ((*commands)[static_cast<std::size_t>(i + 2)].change, changes[i]);
    }
}

TEST(Script, NumbersInRangeReadAsWritten) {
    std::string error;
    // Both upper limits are themselves allowed, and 216000 frames is 3600 s at 60 a second. Extra
    // leading zeros do no harm, and a number may begin with its point although "1." is refused.
    const auto commands = ParseScript("frames 0\nframes 216000\nframes 0007\nwait .25\nwait 3600\nwait 0000000000001.5\n",
                                      "s.txt", error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ((*commands)[1].frames, 216000);
    EXPECT_EQ((*commands)[2].frames, 7);
    EXPECT_DOUBLE_EQ((*commands)[3].seconds, 0.25);
    EXPECT_DOUBLE_EQ((*commands)[4].seconds, 3600.0);
    EXPECT_DOUBLE_EQ((*commands)[5].seconds, 1.5);
}

TEST(Script, WaitUntilAndSwipeFromNameAnElement) {
    std::string error;
    const auto commands = ParseScript("wait-until playButton\nwait-until level 12 2.5\nwait-until level 1\n"
                                      "swipe up from level 3\ntouch-swipe left\n",
                                      "s.txt", error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ((*commands)[0].kind, Kind::WaitUntil);
    EXPECT_EQ((*commands)[0].argument, "playButton");
    // With no number at the end, the limit is 5 s and limitName stays empty, as there is only one
    // way to read the line.
    EXPECT_DOUBLE_EQ((*commands)[0].seconds, 5.0);
    EXPECT_EQ((*commands)[0].limitName, "");
    // The line could mean an element called "level 12 2.5", or "level 12" with a limit of 2.5 s.
    // Both are kept, and the runner takes the whole name when such an element exists.
    EXPECT_EQ((*commands)[1].argument, "level 12 2.5");
    EXPECT_EQ((*commands)[1].limitName, "level 12");
    EXPECT_DOUBLE_EQ((*commands)[1].limitSeconds, 2.5);
    EXPECT_EQ((*commands)[2].limitName, "level");
    EXPECT_EQ((*commands)[3].kind, Kind::Swipe);
    EXPECT_EQ((*commands)[3].direction, SwipeDirection::Up);
    EXPECT_EQ((*commands)[3].argument, "level 3");
    EXPECT_EQ((*commands)[4].argument, "");

    // A last number out of range is refused while parsing, even though "x 4000" could have been a
    // whole name.
    const std::pair<const char*, const char*> bad[] = {
        {"wait-until", "s.txt:1: wait-until needs the name of an interface element"},
        {"wait-until x 4000", "s.txt:1: wait-until takes a limit of seconds from 0 to 3600, not '4000'"},
        {"swipe up from", "s.txt:1: swipe from needs the name of an interface element"},
        {"swipe sideways from playButton", "s.txt:1: swipe takes left, right, up or down, not 'sideways'"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(ParseScript(text, "s.txt", error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Script, EmptyScriptIsNoCommands) {
    std::string error;
    const auto commands = ParseScript("", "s.txt", error);
    // An empty script succeeds with an empty list, which differs from the missing result that a
    // bad script gives.
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
}

}  // namespace
}  // namespace railslide::app
