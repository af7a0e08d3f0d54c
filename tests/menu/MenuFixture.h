#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameServices.h"
#include "content/MenuScene.h"
#include "content/SceneRegistry.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "menu/MenuController.h"
#include "menu/PlayCloudDataManager.h"
#include "menu/StoreItemUI.h"
#include "menu/StoreUIController.h"
#include "menu/UILevelButton.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/SkinCatalogue.h"
#include "support/LevelPicture.h"
#include "support/TempFolder.h"

namespace railslide::testing {

// The real Menu scene on a headless runtime, over a levels database of small levels and a
// data folder of its own, so a test can restart the game on the same player data.
class MenuFixture : public ::testing::Test {
protected:
    TempFolder folder;
    platform::LogCapture log;
    platform::RecordingAudio audio;
    LevelsDatabase database;
    std::unique_ptr<content::GameServices> services;
    platform::Preferences* preferences = nullptr;
    platform::SettingsStore* settings = nullptr;
    SkinCatalogue* catalogue = nullptr;
    std::unique_ptr<platform::HeadlessRuntime> rt;

    explicit MenuFixture(int levels = 40) {
        for (int n = 1; n <= levels; ++n) {
            database.Add(LevelDBItem(n, std::make_unique<Level>(LevelFromPicture({"oFo", "o=o", ".So"}))));
        }
        OpenPlayerData();
    }
    ~MenuFixture() override { rt.reset(); }

    // A fresh start of the program on the same data folder.
    void OpenPlayerData() {
        rt.reset();
        services.reset();
        // No levels: the menu scene's initialiser makes its database the game's.
        services = std::make_unique<content::GameServices>(
            content::GameServices::Setup{.dataDir = folder.path, .audio = &audio});
        preferences = &services->Preferences();
        settings = &services->Settings();
        catalogue = &services->Skins();
    }

    // Builds the Menu scene; `beforeFirstFrame` may adjust it before its first frame runs.
    void OpenMenu(const std::function<void()>& beforeFirstFrame = {}) {
        rt.reset();
        services->Seed(3);
        rt = std::make_unique<platform::HeadlessRuntime>();
        content::RegisterScenes(rt->scenes, database);
        rt->scenes.LoadNow(SceneNames::Menu);
        if (beforeFirstFrame) beforeFirstFrame();
        rt->Step();
    }

    MenuController& Menu() const { return *MenuController::instance.Get(); }
    StoreUIController& Store() const { return *StoreUIController::instance.Get(); }
    PlayCloudDataManager& Cloud() const { return *PlayCloudDataManager::Instance.Get(); }

    std::vector<UILevelButton*> Buttons() const {
        std::vector<UILevelButton*> buttons;
        Menu().levelsContainer->gameObject.GetComponentsInChildren(buttons, true);
        return buttons;
    }
    int OpenCount() const {
        int open = 0;
        for (const UILevelButton* b : Buttons()) open += b->isOpened ? 1 : 0;
        return open;
    }

    bool Tap(std::string_view name) {
        Vec2 centre;
        if (!platform::InterfaceSystem::Of(*rt).FindElementCentre(name, centre)) return false;
        rt->Tap(centre);
        return true;
    }
    bool IsShown(std::string_view name) const {
        return platform::InterfaceSystem::Of(*rt).FindElement(name) != nullptr;
    }

    // Main page to level page, all the way.
    void ShowLevels() {
        ASSERT_TRUE(Tap("playButton"));
        rt->RunFor(0.7f);
        ASSERT_EQ(Menu().menuState, MenuController::MenuState::Levels);
    }

    std::int32_t LastLevel() const { return settings->GetInt(SettingsKeys::LastLevel); }
};

}  // namespace railslide::testing
