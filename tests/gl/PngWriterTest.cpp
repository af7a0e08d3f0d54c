/*
 * Writes small images through PngWriter and checks the file's header, the folder it leaves behind
 * and the errors it reports. Each test works in its own folder under the system's temporary
 * directory, made in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gl/PngWriter.h"

namespace railslide::platform::gl {
namespace {

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("railslide-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, which would upset the file count.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(PngWriterTest, WritesAPngOfTheGivenSizeAndLeavesNoTemporaryFile) {
    const std::filesystem::path path = folder / "shot.png";
    // The path is already taken, so the write has to replace a file.
    std::ofstream(path) << "an older screenshot";
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), 3, 2, rgba.data(), &error)) << error;

    std::ifstream in(path, std::ios::binary);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width and height, 4 bytes
    // each.
    std::array<unsigned char, 24> head{};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), head.size()));
    EXPECT_EQ(std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(&head[12], "IHDR", 4), 0);
    // PNG numbers are big-endian, so the low byte of the width is its last, at 16 + 3.
    EXPECT_EQ(head[19], 3);
    EXPECT_EQ(head[23], 2);

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        static_cast<void>(entry);
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(PngWriterTest, UnwritablePlaceFailsWithItsName) {
    std::vector<std::uint8_t> rgba(4, 0);
    std::string error;
    const std::string path = (folder / "missing" / "shot.png").string();
    EXPECT_FALSE(PngWriter::Write(path, 1, 1, rgba.data(), &error));
    EXPECT_NE(error.find(path), std::string::npos);
    // The folder exists here, so it is the empty size that is refused.
    EXPECT_FALSE(PngWriter::Write((folder / "empty.png").string(), 0, 0, rgba.data(), &error));
}

}  // namespace
}  // namespace railslide::platform::gl
