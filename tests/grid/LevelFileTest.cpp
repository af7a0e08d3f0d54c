/*
 * Checks that a level written as JSON reads back unchanged, and that damaged text, unreadable
 * files and unplayable levels are turned away with a clear message. One small sample level feeds
 * most of the tests: it is serialised, then compared, spoiled field by field or cut short before
 * being parsed again. Parse works on text and puts the given name before its errors, while Load
 * and Save go through real files in a temporary folder.
 */
#include "grid/LevelFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "support/LevelPicture.h"
#include "support/TempFolder.h"

using nlohmann::json;
using railslide::Index2;
using railslide::Level;
using railslide::LevelFile;
using railslide::testing::LevelFromPicture;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// Picture rows run from the top down, while ints run from row 0 at the bottom up. Column 0 of this
// 3x4 level therefore reads "=", "=", "#", "o" and is stored as 2, 2, 3, 1.
Level SampleLevel() {
    Level level = LevelFromPicture({"oo=", "#G=", "==o", "=.o"});
    // The off-grid cases further down rely on the entrance being in row 0 and the exit in column
    // 2: they spoil one coordinate and expect (3, 0) and (2, -1).
    level.CheckLevel();
    // Slides the tile at column 2, row 0 into the gap at column 1, so the two layouts differ and
    // mixing them up would show in the round trip.
    level.itemsShuffled[1].ints[0] = 1;
    level.itemsShuffled[2].ints[0] = 0;
    level.needUpdateShuffle = true;
    level.errorString = "a \"quoted\"\nline";
    return level;
}

json SampleJson() { return json::parse(LevelFile::ToJson(SampleLevel())); }

TEST(LevelFile, RoundTripKeepsEveryField) {
    const Level level = SampleLevel();
    const railslide::LevelLoadResult parsed = LevelFile::Parse(LevelFile::ToJson(level), "sample.json");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.level, level);

    TempFolder folder;
    const fs::path file = folder.path / "level_001.json";
    std::string error;
    ASSERT_TRUE(LevelFile::Save(level, file, &error)) << error;
    const railslide::LevelLoadResult loaded = LevelFile::Load(file);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(*loaded.level, level);
}

TEST(LevelFile, WritesTheFieldsInDeclarationOrderOneColumnPerLine) {
    const std::string text = LevelFile::ToJson(SampleLevel());
    std::vector<std::string> keys;
    // ordered_json keeps the keys as they appear in the text; the plain json type sorts them by
    // name and would hide a changed order.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"isLevelCorrect", "needUpdateShuffle", "size", "items", "itemsShuffled",
                                              "extraProps", "start", "finish", "errorString"}));
    EXPECT_NE(text.find("  \"size\": {\"x\": 3, \"y\": 4},\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  \"items\": [\n    {\"ints\": [2, 2, 3, 1]},\n"), std::string::npos) << text;
}

// One way to break a valid level: spoil edits a fresh parse of the sample, and problem is the
// exact text expected after the file name.
struct HostileCase {
    const char* name;
    std::function<void(json&)> spoil;
    std::string problem;
};

TEST(LevelFile, RefusesBrokenFieldsNamingTheProblem) {
    // 4294967299 is 2^32 + 3: cut to 32 bits it would become 3, the sample's true width, and slip
    // through. Sizes 0 and 17 sit just outside 1..16, and code 3 is refused in extraProps although
    // items accept it.
    const HostileCase cases[] = {
        {"top level is an array", [](json& j) { j = json::array(); }, "the level is an array, expected an object"},
        {"top level is null", [](json& j) { j = nullptr; }, "the level is null, expected an object"},
        {"missing flag", [](json& j) { j.erase("isLevelCorrect"); }, "missing field \"isLevelCorrect\""},
        {"flag as number", [](json& j) { j["needUpdateShuffle"] = 1; }, "needUpdateShuffle is an integer, expected true or false"},
        {"missing size", [](json& j) { j.erase("size"); }, "missing field \"size\""},
        {"size as array", [](json& j) { j["size"] = {3, 4}; }, "size is an array, expected an object"},
        {"size without y", [](json& j) { j["size"].erase("y"); }, "size has no field \"y\""},
        {"size as text", [](json& j) { j["size"]["x"] = "3"; }, "size.x is a string, expected an integer"},
        {"fractional size", [](json& j) { j["size"]["x"] = 3.5; }, "size.x is a fractional number, expected an integer"},
        {"size 0", [](json& j) { j["size"]["x"] = 0; }, "size.x is 0, expected 1..16"},
        {"size 17", [](json& j) { j["size"]["y"] = 17; }, "size.y is 17, expected 1..16"},
        {"negative size", [](json& j) { j["size"]["y"] = -4; }, "size.y is -4, expected 1..16"},
        {"size beyond 32 bits", [](json& j) { j["size"]["x"] = 4294967299ull; }, "size.x is 4294967299, beyond the 32-bit range"},
        {"missing layout", [](json& j) { j.erase("itemsShuffled"); }, "missing field \"itemsShuffled\""},
        {"layout as object", [](json& j) { j["items"] = json::object(); }, "items is an object, expected an array"},
        {"too few columns", [](json& j) { j["items"].erase(2); }, "items has 2 columns, expected 3"},
        {"too many columns", [](json& j) { j["extraProps"].push_back(j["extraProps"][0]); }, "extraProps has 4 columns, expected 3"},
        {"column as array", [](json& j) { j["items"][1] = {2, 2, 2, 2}; }, "items column 1 is an array, expected an object"},
        {"column without ints", [](json& j) { j["items"][0].erase("ints"); }, "items column 0 has no field \"ints\""},
        {"ints as text", [](json& j) { j["items"][0]["ints"] = "2221"; }, "items column 0 ints is a string, expected an array"},
        {"short column", [](json& j) { j["itemsShuffled"][2]["ints"].erase(3); }, "itemsShuffled column 2 has 3 codes, expected 4"},
        {"long column", [](json& j) { j["items"][0]["ints"].push_back(1); }, "items column 0 has 5 codes, expected 4"},
        {"code 4", [](json& j) { j["items"][1]["ints"][0] = 4; }, "items column 1 row 0 has code 4, expected 0..3"},
        {"negative code", [](json& j) { j["itemsShuffled"][0]["ints"][3] = -1; }, "itemsShuffled column 0 row 3 has code -1, expected 0..3"},
        {"extra code 3", [](json& j) { j["extraProps"][2]["ints"][1] = 3; }, "extraProps column 2 row 1 has code 3, expected 0..2"},
        {"code as bool", [](json& j) { j["items"][2]["ints"][2] = true; }, "items column 2 row 2 is a boolean, expected an integer"},
        {"code as null", [](json& j) { j["items"][2]["ints"][2] = nullptr; }, "items column 2 row 2 is null, expected an integer"},
        {"missing finish", [](json& j) { j.erase("finish"); }, "missing field \"finish\""},
        {"start off the grid", [](json& j) { j["start"]["x"] = 3; }, "cannot be played: its entrance (3, 0) is off the grid"},
        {"finish below the grid", [](json& j) { j["finish"]["y"] = -1; }, "cannot be played: its exit (2, -1) is off the grid"},
        {"message as number", [](json& j) { j["errorString"] = 0; }, "errorString is an integer, expected a string"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        json j = SampleJson();
        c.spoil(j);
        const railslide::LevelLoadResult result = LevelFile::Parse(j.dump(), "levels/bad.json");
        EXPECT_FALSE(result.level.has_value());
        // Comparing the whole text also shows that one problem is reported at a time: a width of 0
        // no longer fits the three columns either, yet only size.x is named.
        EXPECT_EQ(result.error, "levels/bad.json: " + c.problem);
    }
}

TEST(LevelFile, RefusesMalformedJsonOnOneLine) {
    const std::string truncated = LevelFile::ToJson(SampleLevel()).substr(0, 100);
    // The text holding a NUL byte is given an explicit length, since a string built from the bare
    // literal would end after four characters.
    const std::string texts[] = {"", "{", "{\"size\": }", truncated, "{\"a\": 1,}", "\xff\xfe{}", "{\"a\": \"x\nz\"}",
                                 "[1, 2] 3", std::string("{\"a\"\0: 1}", 10),
                                 // Numbers past a double, also inside JSON that is broken anyway.
                                 "{\"size\": {\"x\": 1e400, \"y\": 3}}", "[1e309", "{\"a\": -1e400,"};
    for (const std::string& text : texts) {
        const railslide::LevelLoadResult result = LevelFile::Parse(text, "bad.json");
        EXPECT_FALSE(result.level.has_value());
        EXPECT_EQ(result.error.rfind("bad.json: malformed JSON: ", 0), 0u) << result.error;
        EXPECT_EQ(result.error.find_first_of("\n\r"), std::string::npos) << result.error;
        // Bytes from 0x80 up fail this whether char is signed, which makes them negative, or
        // unsigned, which puts them above the limit.
        for (const char c : result.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << result.error;
    }
    // Nesting far deeper than any level still comes back as a plain refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so this is well-formed JSON and has to get past the parser to the type
    // check despite its depth.
    EXPECT_EQ(LevelFile::Parse(deep, "deep.json").error, "deep.json: the level is an array, expected an object");
}

// A save cut short by a kill leaves its temporary file beside the level; the next opening or
// saving of that level removes it, and leaves a live writer's and other files' alone.
TEST(LevelFile, OpeningOrSavingALevelSweepsTheTemporariesOfSavesCutShort) {
    TempFolder folder;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    // A failed fork gives -1, which would make waitpid wait for any child and then end up in the
    // file names below.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The child has been reaped by now; until then it would linger as a zombie and its id would
    // still look alive. The parent's id stands for a writer that is still running.
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    const fs::path file = folder.path / "my-level.json";
    std::string error;
    ASSERT_TRUE(LevelFile::Save(SampleLevel(), file, &error)) << error;
    const std::function<void()> openings[] = {[&] { EXPECT_TRUE(LevelFile::LoadDraft(file)); },
                                              [&] { EXPECT_TRUE(LevelFile::Save(*LevelFile::LoadDraft(file).level, file, &error)); }};
    for (const auto& open : openings) {
        // Written anew in each round, because the opening before removed it. The number after
        // ".tmp." is the writer's process id, which tells stale from live.
        const fs::path stale = folder.Write(".my-level.json.tmp." + dead + ".3", "{\"size\"");
        const fs::path live = folder.Write(".my-level.json.tmp." + alive + ".1", "{");
        // Its writer is gone too, but it belongs to another level, so opening my-level.json must
        // leave it.
        const fs::path other = folder.Write(".other.json.tmp." + dead + ".1", "{");
        open();
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(live));
        EXPECT_TRUE(fs::exists(other));
    }
}

TEST(LevelFile, RefusesFilesItCannotRead) {
    TempFolder folder;
    const fs::path missing = folder.path / "level_404.json";
    EXPECT_EQ(LevelFile::Load(missing).error, missing.string() + ": cannot read the file (No such file or directory)");
    EXPECT_EQ(LevelFile::Load(folder.path).error, folder.path.string() + ": is a folder, not a regular file");
    // 2 << 20 is 2097152 bytes, twice the limit. Blanks alone are not JSON either, so the message
    // shows that the size is judged before the text is parsed.
    const fs::path huge = folder.Write("huge.json", std::string(2 << 20, ' '));
    EXPECT_EQ(LevelFile::Load(huge).error, huge.string() + ": is larger than 1 MiB");
}

TEST(LevelFile, SaveRefusesALevelThatWouldNotLoadBack) {
    TempFolder folder;
    // This is not a valid level, so finding it again afterwards shows that the refused save left
    // the file as it was.
    const fs::path file = folder.Write("level.json", "old");
    Level level = SampleLevel();
    level.items[0].ints[0] = 9;
    std::string error;
    EXPECT_FALSE(LevelFile::Save(level, file, &error));
    EXPECT_EQ(error, file.string() + ": not written: items column 0 row 0 has code 9, expected 0..3");
    EXPECT_EQ(TempFolder::Read(file), "old");
}

}  // namespace
