/*
 * Tests the font baker at two levels: BakeFont directly on truncated fonts, and the command line
 * through its exit codes and the files it leaves. Both work on files in a temporary folder, with
 * the repository's font as the source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/FontBaker.h"
#include "support/TempFolder.h"

namespace {

using railslide::testing::TempFolder;

const std::string FontFile = std::string(RAILSLIDE_SOURCE_DIR) + "/fonts/DejaVuSans-Bold.ttf";

// Builds a C-style argument list. The pointers are taken after the program name is inserted, since
// insertion moves the strings, and `words` outlives the call. The closing null is not counted in
// argc.
int RunTool(std::vector<std::string> words) {
    words.insert(words.begin(), "railslide-font");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return railslide::tools::RunFontTool(static_cast<int>(words.size()), argv.data());
}

TEST(FontToolTest, FontsCutShortAreRefusedWithTheFile) {
    const std::string font = TempFolder::Read(FontFile);
    // Read gives an empty string for a missing font, so this stops the test before the cuts below
    // are made from nothing.
    ASSERT_GT(font.size(), 100'000u);
    TempFolder folder;
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "is not a TrueType font"},
        {"two bytes", "ab", "is not a TrueType font"},
        {"a collection's header alone", "ttcf" + std::string(10, '\0'), "is not a TrueType font"},
        {"the font's header alone", font.substr(0, 12), "is cut short"},
        {"cut inside its table list", font.substr(0, 40), "is cut short"},
        {"cut inside its tables", font.substr(0, 3000), "is cut short"},
        {"cut in half", font.substr(0, font.size() / 2), "is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so the path expected in the message stays the same.
        const std::string file = folder.Write("cut.ttf", c.bytes).string();
        std::string error;
        EXPECT_FALSE(railslide::tools::BakeFont(file, &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(FontToolTest, BakeReplacesAFileOnlyWithForceAndCheckTellsTheAtlasApart) {
    TempFolder folder;
    const std::string atlas = folder.Write("ui.atlas", "kept").string();
    // Without --force an existing target gives 2 and keeps its bytes; check gives 1 when the file
    // is readable but differs from a bake.
    EXPECT_EQ(RunTool({"bake", FontFile, atlas}), 2);
    EXPECT_EQ(TempFolder::Read(atlas), "kept");
    EXPECT_EQ(RunTool({"check", FontFile, atlas}), 1);

    EXPECT_EQ(RunTool({"bake", FontFile, atlas, "--force"}), 0);
    EXPECT_EQ(RunTool({"check", FontFile, atlas}), 0);
    // The comparison is byte for byte, so a change to the baker's output also needs the atlas in
    // the assets baked again.
    EXPECT_EQ(TempFolder::Read(atlas), TempFolder::Read(RAILSLIDE_ASSETS_DIR "/fonts/DejaVuSans-Bold.atlas"));

    const std::string fresh = (folder.path / "fresh.atlas").string();
    EXPECT_EQ(RunTool({"bake", FontFile, fresh}), 0);
    EXPECT_EQ(RunTool({"check", FontFile, fresh}), 0);
    // The same pair passed check just above, so the 2 comes from the flag alone.
    EXPECT_EQ(RunTool({"check", FontFile, fresh, "--force"}), 2) << "check takes no --force";
    EXPECT_EQ(RunTool({"bake", FontFile}), 2);
}

}  // namespace
