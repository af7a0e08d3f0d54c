// prefs.json as a player's data folder may hold it after a crash, an edit or a bad disk: the
// game starts whatever it holds, and what it then stores reads back.
#include <fstream>

#include "FuzzSupport.h"
#include "flow/SettingsKeys.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"

using namespace railslide;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::QuietLog();
    const fs::path folder = fuzz::ScratchFolder() / "data";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / platform::Preferences::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        platform::Preferences prefs(folder);
        platform::SettingsStore store(prefs);
        SettingsKeys::Register(store);
        fuzz::Expect(SettingsKeys::ReadLevelNumber(store, SettingsKeys::CurrentLevel) >= 1 &&
                         SettingsKeys::ReadLevelNumber(store, SettingsKeys::LastLevel) >= 1,
                     "level numbers read as at least 1");
        const float volume = store.GetFloat(SettingsKeys::Volume);
        fuzz::Expect(volume == volume, "the volume is a number");
        store.SetInt(SettingsKeys::CurrentLevel, 7);
    }
    platform::Preferences reopened(folder);
    fuzz::Expect(reopened.GetString("settings_current level") == "7", "a stored value reads back");
    return 0;
}
