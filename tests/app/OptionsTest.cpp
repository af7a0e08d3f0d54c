/*
 * Calls the option parser directly with lists of arguments, without starting the program. A good
 * list must give options whose fields hold the values; a bad one must give nothing and fill the
 * error string with a reason. The reasons are compared whole, so a change of wording in the parser
 * has to be made here too.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace railslide::app {
namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto options = ParseOptions(
        {"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--levels", "pack/database.json", "--level", "12",
         "--assets", "copy/assets", "--script", "-", "--window", "1280x400", "--version",
         "--date", "2027-01-04"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    // The seed's number alone cannot show whether --seed was on the command line, so a separate
    // flag records it.
    EXPECT_TRUE(options->seedGiven);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->levels, "pack/database.json");
    EXPECT_EQ(options->level, 12);
    EXPECT_EQ(options->assets, "copy/assets");
    // A lone "-" is accepted as the value of --script and not taken for an unknown option.
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->windowWidth, 1280);
    EXPECT_EQ(options->windowHeight, 400);
    EXPECT_TRUE(options->version);
    EXPECT_EQ(options->date, "2027-01-04");
}

TEST(Options, OpenTakesALinkOrTheDesktopsRailslideLinkAndPlaysItAtOnceUnlessEditing) {
    std::string error;
    auto options = ParseOptions({"--open", "https://example.org/#level=AbC"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->open, "https://example.org/#level=AbC");
    // Opening a link also selects level 1, although no --level was given.
    EXPECT_EQ(options->level, 1);
    // The railslide: form stands alone, without --open before it, and is stored with its prefix.
    options = ParseOptions({"railslide:AbC"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->open, "railslide:AbC");
    options = ParseOptions({"--edit", "new.json", "--open", "AbC"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->level, 0) << "the editor opens, not the level";
}

TEST(Options, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Each row is a list of arguments and the exact reason expected. Several rows guard against
    // half-read values: "12ab" and "800x600x2" start with valid numbers but have text left over,
    // and 99999999999 does not fit in 32 bits. 2027-02-30 has the right shape yet is no day of the
    // calendar. The last rows pair options that are refused together, and "railslide:AbC" gets the
    // same reason as a written-out --open.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-3'"},
        {{"--seed", "12ab"}, "--seed takes a whole number from 0 to 18446744073709551615, not '12ab'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--script"}, "--script needs a value"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--window", "800"}, "--window takes WIDTHxHEIGHT in pixels, each from 320 to 16384, not '800'"},
        {{"--window", "100x600"}, "--window takes WIDTHxHEIGHT in pixels, each from 320 to 16384, not '100x600'"},
        {{"--window", "800x-600"}, "--window takes WIDTHxHEIGHT in pixels, each from 320 to 16384, not '800x-600'"},
        {{"--window", "800x600x2"}, "--window takes WIDTHxHEIGHT in pixels, each from 320 to 16384, not '800x600x2'"},
        {{"--level", "0"}, "--level takes a level number, 1 for the first, not '0'"},
        {{"--level", "-2"}, "--level takes a level number, 1 for the first, not '-2'"},
        {{"--level", "3rd"}, "--level takes a level number, 1 for the first, not '3rd'"},
        {{"--level", "99999999999"}, "--level takes a level number, 1 for the first, not '99999999999'"},
        {{"--levels", ""}, "--levels needs a levels database, a pack folder or a level file"},
        {{"--soak", "10", "--level", "2"}, "--soak plays every level; it takes no --level"},
        {{"--date"}, "--date needs a value"},
        {{"--date", "2027-02-30"}, "--date takes a day as YYYY-MM-DD, from the year 2000 on, not '2027-02-30'"},
        {{"--date", "4.1.2027"}, "--date takes a day as YYYY-MM-DD, from the year 2000 on, not '4.1.2027'"},
        {{"--import-progress", ""}, "--import-progress needs a progress code"},
        {{"--export-progress", "--import-progress", "MW0G"}, "--export-progress and --import-progress go one at a time"},
        {{"--open", ""}, "--open needs a level link or code"},
        {{"--open", "AbC", "--levels", "pack"}, "--open plays the level of a link; it takes no --levels, --soak or progress code"},
        {{"railslide:AbC", "--soak", "5"}, "--open plays the level of a link; it takes no --levels, --soak or progress code"},
        {{"--export-progress", "--script", "s.txt"},
         "--export-progress only reads or merges the progress; it takes no --soak, --edit, --script or --level"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row keeps one row's reason from passing for the next one's.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

}  // namespace
}  // namespace railslide::app
