// Level files and preferences come from outside. These tests feed thousands of damaged copies
// of real files to the readers and to everything that runs on what they accept; the sanitizer
// build turns any out-of-bounds read or undefined step into a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "grid/LevelFile.h"
#include "grid/LevelSolver.h"
#include "grid/RoadSearch.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "support/TempFolder.h"

namespace railslide {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One random edit of the kinds that break JSON, or worse, keep it valid with odd values:
// a byte replaced by a significant character or digit, a byte dropped, a span doubled.
std::string Damage(std::string text, std::mt19937& rng) {
    static constexpr char Alphabet[] = "0123456789-+.eE[]{},:\" \ntruefalsn";
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 3) {
            case 0: text[at] = Alphabet[rng() % (sizeof Alphabet - 1)]; break;
            case 1: text.erase(at, 1); break;
            default: {
                const std::size_t length = std::min<std::size_t>(1 + rng() % 12, text.size() - at);
                text.insert(at, text.substr(at, length));
            }
        }
    }
    return text;
}

TEST(HostileFiles, DamagedLevelFilesAreRefusedOrPlayedSafely) {
    platform::LogCapture quiet;
    const fs::path folder = fs::path(RAILSLIDE_ASSETS_DIR) / "levels";
    std::mt19937 rng(20261223);
    int refused = 0, accepted = 0;
    for (const char* name : {"level_001.json", "level_018.json", "level_030.json", "level_050.json"}) {
        const std::string original = ReadText(folder / name);
        ASSERT_FALSE(original.empty()) << name;
        for (int i = 0; i < 1500; ++i) {
            const LevelLoadResult result = LevelFile::Parse(Damage(original, rng), name);
            if (!result.level) {
                ++refused;
                EXPECT_EQ(result.error.rfind(name, 0), 0u) << "the reason names the file: " << result.error;
                EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
                continue;
            }
            ++accepted;
            Level level = *result.level;
            level.CheckLevel();
            platform::Random random(static_cast<std::uint64_t>(i));
            level.ShuffleItems(random);
            RoadSearch search;
            const RoadGrid grid = RoadGrid::FromLevel(level);
            search.IsComplete(grid, grid.GoldCount());
            LevelSolver::Solve(level, 2000);
        }
    }
    // Both sides are exercised: most edits break the file, some leave a different level.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(accepted, 50);
}

TEST(HostileFiles, DamagedPreferencesNeverStopTheGame) {
    platform::LogCapture quiet;
    testing::TempFolder folder;
    const std::string original =
        R"({"settings_current level": "7", "settings_last level": "9", "settings_vibration": "False",
            "settings_volume": "0.5", "skins_character": "Cart2"})";
    std::mt19937 rng(7);
    for (int i = 0; i < 1500; ++i) {
        const fs::path file = folder.path / platform::Preferences::FileName;
        std::ofstream(file, std::ios::binary) << Damage(original, rng);
        platform::Preferences prefs(folder.path);
        // Whatever it made of the file, it works on: a value can be written and read back.
        prefs.SetString("settings_current level", "3");
        EXPECT_EQ(platform::Preferences(folder.path).GetString("settings_current level"), "3");
        fs::remove(folder.path / "prefs.json.bad");
    }
}

}  // namespace
}  // namespace railslide
