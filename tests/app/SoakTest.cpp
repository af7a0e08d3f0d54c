#include "app/Soak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/SceneRegistry.h"
#include "flow/SceneNames.h"
#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryUse.h"
#include "platform/services/SceneLoader.h"
#include "platform/storage/AssetLocator.h"
#include "support/TempFolder.h"

namespace railslide::app {
namespace {

// The soak over the shipped pack, in this process, the way the program starts it.
class SoakTest : public ::testing::Test {
protected:
    bool Run(long steps) {
        std::string located;
        if (!platform::AssetLocator::Locate(RAILSLIDE_ASSETS_DIR, located)) {
            ADD_FAILURE() << located;
            return false;
        }
        Options options;
        options.headless = true;
        options.dataDir = folder.path.string();
        options.seed = 3;
        options.seedGiven = true;
        auto session = GameSession::Create(options, true, error);
        if (!session) {
            ADD_FAILURE() << error;
            return false;
        }
        platform::HeadlessRuntime runtime;
        content::RegisterScenes(runtime.scenes, session->Levels());
        platform::SceneLoader::Instance().LoadMenuAtStartup(SceneNames::Menu);
        Soak soak(runtime, 3);
        const bool held = soak.Run(steps, error);
        report = soak.Report();
        return held;
    }

    testing::TempFolder folder;
    std::string error, report;
};

TEST_F(SoakTest, ALogKeptWholeIsMemoryThatDoesNotStayLevel) {
    if (platform::MemoryUse::Now().heapBytes < 0) GTEST_SKIP() << "this build cannot measure its heap";
    // Every line the game logs is kept, with room to spare, the way a history without a bound
    // grows: a few hundred lines over the run, 64 KiB each.
    std::vector<std::string> kept;
    const platform::Log::Sink previous =
        platform::Log::SetSink([&](platform::LogLevel, std::string_view line) { kept.emplace_back(64 << 10, line.empty() ? ' ' : line[0]); });
    const bool held = Run(2400);
    platform::Log::SetSink(previous);
    EXPECT_FALSE(held) << report;
    EXPECT_NE(error.find("memory does not stay level: the heap in use grew from "), std::string::npos) << error;
}

}  // namespace
}  // namespace railslide::app
