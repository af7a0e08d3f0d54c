/*
 * Drives the saved window position and size through a temporary folder: no file, a round trip,
 * then one bad file after another at the same path. Load answers with a result whose empty error
 * tells a missing file from a refused one, while Save answers with a bool and fills an error
 * string. The steps share that one path, so each special file is removed before the next is made
 * there.
 */
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempFolder.h"

namespace railslide::app {
namespace {

TEST(WindowPlace, ReadsBackWhatItSavedAndRefusesAnythingElseByName) {
    testing::TempFolder folder;
    const WindowPlaceLoadResult none = WindowPlace::Load(folder.path);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error, "") << "no file is no place and no problem";

    // Every number differs, so two swapped fields would show, and the negative x checks that the
    // sign survives.
    const WindowPlace saved{-40, 25, 700, 900, true};
    std::string error;
    ASSERT_TRUE(saved.Save(folder.path, &error)) << error;
    const WindowPlaceLoadResult loaded = WindowPlace::Load(folder.path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.place->x, -40);
    EXPECT_EQ(loaded.place->y, 25);
    EXPECT_EQ(loaded.place->width, 700);
    EXPECT_EQ(loaded.place->height, 900);
    EXPECT_TRUE(loaded.place->maximized);

    const std::string file = (folder.path / WindowPlace::FileName).string();
    // In order: no text, an array, no maximized, a number for a bool, a width of 1, an x far past
    // 32 bits, and a string for a number.
    const char* refused[] = {
        "",
        "[1, 2]",
        R"({"x": 0, "y": 0, "width": 700, "height": 900})",
        R"({"x": 0, "y": 0, "width": 700, "height": 900, "maximized": 1})",
        R"({"x": 0, "y": 0, "width": 1, "height": 900, "maximized": false})",
        R"({"x": 1e12, "y": 0, "width": 700, "height": 900, "maximized": false})",
        R"({"x": "0", "y": 0, "width": 700, "height": 900, "maximized": false})",
    };
    for (const char* text : refused) {
        folder.Write(WindowPlace::FileName, text);
        const WindowPlaceLoadResult bad = WindowPlace::Load(folder.path);
        EXPECT_FALSE(bad) << text;
        EXPECT_EQ(bad.error, file + ": not a window place (x, y, width and height in pixels, maximized true or false)")
            << text;
    }

    // A FIFO would hang a blocking open, a device would never end: each is one line, no place.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(WindowPlace::Load(folder.path).error, file + ": is a FIFO, not a regular file");
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);
    EXPECT_EQ(WindowPlace::Load(folder.path).error, file + ": is a character device, not a regular file");
    std::filesystem::remove(file);

    // The folder path is itself a regular file, so nothing can be created beneath it, whatever the
    // user's permissions.
    const std::filesystem::path blocked = folder.path / "blocked";
    folder.Write("blocked", "a file where the data folder should be");
    EXPECT_FALSE(saved.Save(blocked, &error));
    // rfind from position 0 matches only a prefix; the reason after the path is left open.
    EXPECT_EQ(error.rfind((blocked / WindowPlace::FileName).string() + ": ", 0), 0u) << error;
}

}  // namespace
}  // namespace railslide::app
