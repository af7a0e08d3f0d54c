#pragma once

#include <cstdint>
#include <filesystem>

#include "flow/AdsService.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Random.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/services/SocialPlatform.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "player/SkinCatalogue.h"

namespace railslide {
class LevelsDatabase;
}

namespace railslide::content {

// Every service the game reaches through a static instance, installed together for as long as
// this lives and taken back together: the settings store with the game's keys (over the
// player's preferences, or in memory), the levels database, audio, the skins, ads, share, the
// scene loader, social sign-in, the services' settings, and the shared random generator,
// seeded here. The program, the test fixtures and the benchmarks each make one; nothing else
// installs a service.
class GameServices {
public:
    struct Setup {
        // The player's data folder; empty keeps the settings and the skin choice in memory.
        std::filesystem::path dataDir{};
        // Not owned, outlives the scope; null leaves no levels.
        LevelsDatabase* levels = nullptr;
        // Not owned, outlives the scope; null plays on a recording service of the scope's own,
        // as a runtime without sound does.
        platform::AudioService* audio = nullptr;
        platform::ServiceSettings serviceSettings{};
        std::uint64_t seed = 0;
    };

    // A runtime's sound device in place of the setup's audio for as long as this lives, so a
    // window or a page plays the game's sounds through the scope too. Made once the runtime is
    // open and gone before it closes; the setup's audio comes back then.
    class AudioScope {
    public:
        AudioScope(GameServices& services, platform::AudioService& device);
        ~AudioScope();
        AudioScope(const AudioScope&) = delete;
        AudioScope& operator=(const AudioScope&) = delete;

    private:
        GameServices& services;
        platform::AudioService& device;
    };

    explicit GameServices(Setup setup);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Seeds the shared random generator again: the one place the game's generator is seeded.
    void Seed(std::uint64_t seed) { random.Seed(seed); }

    platform::Preferences& Preferences() { return preferences; }
    platform::SettingsStore& Settings() { return settings; }
    SkinCatalogue& Skins() { return skins; }
    AdsService& Ads() { return ads; }
    platform::ShareService& Share() { return share; }
    platform::SceneLoader& Scenes() { return sceneLoader; }
    platform::SocialPlatform& Social() { return social; }

private:
    platform::Preferences preferences;
    platform::SettingsStore settings;
    SkinCatalogue skins;
    AdsService ads;
    platform::ShareService share;
    platform::SceneLoader sceneLoader;
    platform::SocialPlatform social;
    platform::Random random;
    LevelsDatabase* levels;
    platform::RecordingAudio silentAudio;
    platform::AudioService* audio;
};

}  // namespace railslide::content
