#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/GameScene.h"
#include "content/GameServices.h"
#include "flow/AdsService.h"
#include "flow/GameController.h"
#include "flow/RatingManager.h"
#include "flow/RewardedVideoNetwork.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "flow/UIController.h"
#include "grid/LevelsDatabase.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"
#include "support/LevelPicture.h"
#include "support/TempFolder.h"

namespace railslide::testing {

// A network whose videos end when the test says so.
class ScriptedVideos : public RewardedVideoNetwork {
public:
    bool ready = true;
    std::vector<Report> playing;

    bool Show(Report report) override {
        if (!ready) return false;
        playing.push_back(std::move(report));
        return true;
    }
};

// The real Game scene on a headless runtime, with its preferences in a data folder of its own
// so that a test can quit and start again on the same progress. The levels are pictures; the
// default ones are solved as they load, so each ends by itself (storing its progress at once)
// and waits for "next level".
class FlowFixture : public ::testing::Test {
public:
    using Picture = std::initializer_list<std::string_view>;

protected:
    static constexpr const char* Solved[] = {
        "oFo",
        "o=o",
        "oS.",
    };

    TempFolder data;
    platform::LogCapture log;
    platform::RecordingAudio audio;
    ScriptedVideos videos;
    std::unique_ptr<LevelsDatabase> database = std::make_unique<LevelsDatabase>();
    std::unique_ptr<content::GameServices> services;
    platform::SettingsStore* settings = nullptr;
    std::unique_ptr<platform::HeadlessRuntime> rt;

    FlowFixture() { OpenPreferences(); }
    ~FlowFixture() override { rt.reset(); }

    // The services as a fresh start of the program finds them, over the same data folder.
    void OpenPreferences() {
        services.reset();
        services = std::make_unique<content::GameServices>(
            content::GameServices::Setup{.dataDir = data.path, .levels = database.get(), .audio = &audio});
        services->Ads().SetNetwork(&videos);
        settings = &services->Settings();
    }

    void AddSolvedLevels(int count) {
        for (int i = 0; i < count; ++i) {
            AddLevel(LevelFromPicture({Solved[0], Solved[1], Solved[2]}));
        }
    }
    // A level that waits for the player: nothing is stored until it is solved.
    void AddWaitingLevel() { AddLevel(LevelFromPicture({"oFo", "o.o", "oSo"})); }
    void AddLevel(Level level) {
        const int number = database->LevelsAmount() + 1;
        database->Add(LevelDBItem(number, std::make_unique<Level>(std::move(level))));
    }

    // Builds the Game scene on a fresh runtime and runs its first frame.
    void StartGame() {
        rt.reset();
        services->Seed(7);
        rt = std::make_unique<platform::HeadlessRuntime>();
        content::RegisterGameScene(rt->scenes);
        rt->scenes.Register("Menu", [](platform::Scene&) { platform::GameObject::Create("menuScene"); });
        rt->scenes.LoadNow(SceneNames::Game);
        rt->Step();
    }
    // Quits and starts again on what reached the data folder.
    void Relaunch() {
        rt.reset();
        OpenPreferences();
        StartGame();
    }

    int Stored(const char* key) const { return settings->GetInt(key); }
    void Store(const char* key, int value) { settings->SetInt(key, value); }
    int LoadedLevel() const {
        for (int n = 1; n <= LevelsDatabase::LevelsCount(); ++n) {
            if (LevelController::instance->level == LevelsDatabase::GetLevel(n)) return n;
        }
        return 0;
    }

    LevelController& Field() const { return *LevelController::instance.Get(); }
    // Tile codes by column, and where the gap is.
    std::pair<std::vector<std::vector<int>>, Index2> Board() const {
        std::vector<std::vector<int>> codes;
        for (const auto& column : Field().playgroud) {
            auto& out = codes.emplace_back();
            for (const CellBehaviour* cell : column) out.push_back(static_cast<int>(cell->Type()));
        }
        return {codes, CellBehaviour::EmptyCellPosition()};
    }
    // Steps until the slide in progress has ended and its cell has snapped into place.
    void Settle() {
        rt->RunUntil([this] { return Field().isTouchActive; }, 120);
        rt->Step(2);
    }
    // A drag from the middle of the screen, long enough to count, and the slide it starts.
    void SwipeAndSettle(Index2 d) {
        const Vec2 from(270.0f, 480.0f);
        rt->Drag(from, from + Vec2(static_cast<float>(d.x), static_cast<float>(d.y)) * 100.0f, 4);
        Settle();
    }
    UIController& Ui() const { return *UIController::instance.Get(); }
    RatingManager& Rating() const { return *RatingManager::Instance.Get(); }
    bool Visible(std::string_view name) const {
        Vec2 centre;
        return platform::InterfaceSystem::Current().FindElementCentre(name, centre);
    }
    // A tap on the named element, as the scripts make it; false when nothing of that name shows.
    bool Tap(std::string_view name) {
        Vec2 centre;
        if (!platform::InterfaceSystem::Current().FindElementCentre(name, centre)) return false;
        rt->Tap(centre);
        return true;
    }
    // Steps until the level-complete panel has faded in.
    bool WaitForLevelComplete() {
        return rt->RunUntil(
            [this] { return Ui().levelCompletePanel->ActiveSelf() && Ui().levelCompleteCanvasGroup->alpha >= 1.0f; }, 600);
    }
    // Waits for the ending of the level in play and presses "next level", after the card that
    // ends the pack when it stands over it.
    void FinishLevel() {
        ASSERT_TRUE(WaitForLevelComplete());
        if (Visible("allLevelsDonePanel")) {
            ASSERT_TRUE(Tap("allLevelsDoneButton"));
        }
        ASSERT_TRUE(Tap("nextLevelButton"));
    }
    void FinishLevels(int count) {
        for (int i = 0; i < count; ++i) FinishLevel();
    }
};

}  // namespace railslide::testing
