/*
 * Owns the game's services and publishes them through their static instances for the lifetime of
 * one GameServices. The constructor fills each service before installing it, and the destructor
 * clears the instances while the members still exist. AudioScope swaps only the audio instance in
 * between.
 */
#include "content/GameServices.h"

#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"

namespace railslide::content {

using namespace platform;

namespace {

Preferences OpenPreferences(const std::filesystem::path& dataDir) {
    return dataDir.empty() ? platform::Preferences() : platform::Preferences(dataDir);
}

}  // namespace

// Members initialise in declaration order: preferences come before the settings and skins built on
// them, and silentAudio before audio, which may point to it.
GameServices::GameServices(Setup setup)
    : preferences(OpenPreferences(setup.dataDir)), settings(preferences), skins(&preferences), random(setup.seed), levels(setup.levels), audio(setup.audio ? setup.audio : &silentAudio) {
    SettingsKeys::Register(settings);
    ServiceSettings::Instance() = std::move(setup.serviceSettings);

    platform::Random::SetShared(&random);
    SettingsStore::SetInstance(&settings);
    // Runs with the random generator and the settings already installed.
    if (levels) levels->Init();
    AudioService::SetInstance(audio);
    SkinCatalogue::SetInstance(&skins);
    AdsService::SetInstance(&ads);
    ShareService::SetInstance(&share);
    SceneLoader::SetInstance(&sceneLoader);
    SocialPlatform::SetInstance(&social);
}

GameServices::~GameServices() {
    SocialPlatform::SetInstance(nullptr);
    SceneLoader::SetInstance(nullptr);
    ShareService::SetInstance(nullptr);
    AdsService::SetInstance(nullptr);
    SkinCatalogue::SetInstance(nullptr);
    AudioService::SetInstance(nullptr);
    // Cleared only while it still points to this setup's levels.
    if (levels && LevelsDatabase::instance == levels) LevelsDatabase::instance = nullptr;
    SettingsStore::SetInstance(nullptr);
    ServiceSettings::Instance() = ServiceSettings();
    platform::Random::SetShared(nullptr);
}

GameServices::AudioScope::AudioScope(GameServices& services, AudioService& device) : services(services), device(device) {
    AudioService::SetInstance(&device);
}

// A service installed over the device in the meantime is left in place.
GameServices::AudioScope::~AudioScope() {
    // Objects destroyed after the device may still stop their sounds; they reach the setup's.
    if (&AudioService::Instance() == &device) AudioService::SetInstance(services.audio);
}

}  // namespace railslide::content
