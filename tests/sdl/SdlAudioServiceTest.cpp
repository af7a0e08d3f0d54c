/*
 * Plays the game's sounds through the SDL audio service and checks that the stored volume and
 * vibration settings reach it. The fixture registers the settings and adds the sounds to one
 * mixer, and each test builds its services on top of that. A service takes up the settings when it
 * is made and again on a sync, from the globally installed store if there is one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameArt.h"
#include "flow/SettingsKeys.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/SdlAudioService.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::platform::sdl::Audio;
using railslide::platform::sdl::SdlAudioService;

namespace {

class SdlAudioServiceTest : public testing::Test {
protected:
    // Runs before the first fixture creates its audio. The last argument, 0, keeps a driver that
    // the environment already names.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        SettingsKeys::Register(store);
        app::AddGameSounds(audio);
    }
    // The store is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { SettingsStore::SetInstance(nullptr); }

    Preferences preferences;
    SettingsStore store{preferences};
    Audio audio;
};

}  // namespace

TEST_F(SdlAudioServiceTest, PlaysEveryClipOfTheGamesSoundList) {
    if (!audio.HasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
    SdlAudioService service(audio);
    for (const AudioClip clip : {service.swipeClip, service.cartMovementClip, service.buttonClip, service.starClip}) {
        SCOPED_TRACE(clip.name);
        const AudioHandle h = service.Play(clip, 1.0f, 1.0f);
        ASSERT_NE(h, 0u);
        EXPECT_TRUE(audio.IsPlaying(h));
        service.SetLoop(h, true);
        service.Stop(h);
        EXPECT_FALSE(audio.IsPlaying(h));
    }
    EXPECT_EQ(service.Play(AudioClip{"no such clip"}, 1.0f, 1.0f), 0u);
    EXPECT_EQ(service.Play(AudioClip{}, 1.0f, 1.0f), 0u);
}

TEST_F(SdlAudioServiceTest, VolumeSettingIsTheMasterVolume) {
    // 0 and false differ from the defaults of full volume and vibration on, so the block below
    // shows that a store has no effect until it is installed.
    store.SetFloat(SettingsKeys::Volume, 0.0f);
    store.SetBool(SettingsKeys::Vibration, false);

    {
        // No store installed: full volume, vibration on.
        SdlAudioService service(audio);
        EXPECT_EQ(audio.MasterVolume(), 1.0f);
        EXPECT_TRUE(service.Vibration());
    }

    SettingsStore::SetInstance(&store);
    SdlAudioService service(audio);
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    EXPECT_FALSE(service.Vibration());

    // Someone else writes the store; the next sync hears it.
    store.SetFloat(SettingsKeys::Volume, 0.5f);
    store.SetBool(SettingsKeys::Vibration, true);
    service.SyncSettings();
    EXPECT_EQ(audio.MasterVolume(), 0.5f);
    EXPECT_TRUE(service.Vibration());
}
