/*
 * Checks that a file is either replaced whole or left as it was, using real files in a temporary
 * folder. Success, a write cut short and a target that cannot be replaced are each followed by a
 * look at the contents and at the number of entries left behind.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "support/TempFolder.h"

using railslide::platform::WriteFileAtomically;
using railslide::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// Counts direct entries, folders included. A result of 1 shows that no temporary file was left
// beside the target.
int FilesIn(const fs::path& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const fs::path file = folder.Write("prefs.txt", "old");
    // Group may read but others may not (0640), so a replacement that kept a plain 0600 or 0644
    // mode would fail the check below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "new contents", &error)) << error;
    EXPECT_EQ(TempFolder::Read(file), "new contents");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(folder.path), 1);

    const fs::path fresh = folder.path / "fresh.txt";
    ASSERT_TRUE(WriteFileAtomically(fresh, "", &error)) << error;
    EXPECT_TRUE(fs::is_regular_file(fresh));
    EXPECT_EQ(TempFolder::Read(fresh), "");
}

// A write cut short (here by the file-size limit, which binds even an administrator, unlike
// folder permissions) must leave the old contents and no stray temporary file.
TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    const fs::path file = folder.Write("level.json", "old contents");
    const std::string big(256 * 1024, 'x');

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is only stored here, so the checks and their output run after the 4096-byte limit
    // is lifted.
    const bool written = WriteFileAtomically(file, big, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    // rfind with position 0 tests for a prefix, which leaves the system's reason after the bracket
    // open.
    EXPECT_EQ(error.rfind(file.string() + ": cannot write (", 0), 0u) << error;
    EXPECT_EQ(TempFolder::Read(file), "old contents");
    EXPECT_EQ(FilesIn(folder.path), 1);
}

TEST(AtomicFile, ReportsWhatStoppedIt) {
    TempFolder folder;
    std::string error;
    const fs::path missing = folder.path / "no-such-folder" / "level.json";
    EXPECT_FALSE(WriteFileAtomically(missing, "x", &error));
    EXPECT_EQ(error, missing.string() + ": cannot create a temporary file (No such file or directory)");

    // A folder in the way cannot be replaced by a file; the folder stays as it was.
    const fs::path inTheWay = folder.path / "taken";
    folder.Write("taken/inside.txt", "keep");
    EXPECT_FALSE(WriteFileAtomically(inTheWay, "x", nullptr));
    EXPECT_EQ(TempFolder::Read(inTheWay / "inside.txt"), "keep");
    EXPECT_EQ(FilesIn(folder.path), 1);
}

}  // namespace
