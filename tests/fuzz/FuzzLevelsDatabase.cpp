// A levels database file, beside a few real level files it may name (or not, or badly), read
// as the program reads what --levels names: a database, or a single level file.
#include <fstream>

#include "FuzzSupport.h"
#include "grid/LevelsDatabase.h"

using namespace railslide;
namespace fs = std::filesystem;

namespace {

fs::path PackFolder() {
    static const fs::path folder = [] {
        const fs::path pack = fuzz::ScratchFolder() / "levels";
        const fs::path shipped = fs::path(RAILSLIDE_ASSETS_DIR) / "levels";
        fs::create_directories(pack / "sub");
        fs::copy_file(shipped / "level_001.json", pack / "level_001.json", fs::copy_options::overwrite_existing);
        fs::copy_file(shipped / "level_002.json", pack / "level_002.json", fs::copy_options::overwrite_existing);
        fs::copy_file(shipped / "level_030.json", pack / "sub" / "level_030.json", fs::copy_options::overwrite_existing);
        std::ofstream(pack / "broken.json") << "{\"isLevelCorrect\": true";
        return pack;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::QuietLog();
    const fs::path file = PackFolder() / "database.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The solver behind a missing "fewestSwipes" is not a reader of the file.
    DatabaseLoadResult loaded = LevelsDatabase::Open(file, 0);
    if (!loaded) {
        fuzz::ExpectOneLine(loaded.error);
        fuzz::Expect(loaded.error.starts_with(PackFolder().string()), "a refusal names the file", loaded.error);
        return 0;
    }
    LevelsDatabase& database = *loaded.database;
    fuzz::Expect(database.LevelsAmount() >= 1 &&
                     static_cast<std::size_t>(database.LevelsAmount()) <= LevelsDatabase::MaxPackLevels,
                 "a pack holds levels, within its budget");
    for (int n = 1; n <= database.LevelsAmount(); ++n) {
        const LevelDBItem& item = database.Levels()[static_cast<std::size_t>(n - 1)];
        fuzz::Expect(item.Number() == n && item.level != nullptr, "entries are numbered in order and hold a level");
    }
    database.Init();
    fuzz::Expect(LevelsDatabase::GetLevel(-2147483647 - 1) == database.Levels().front().level.get() &&
                     LevelsDatabase::GetLevel(2147483647) == database.Levels().back().level.get(),
                 "lookups clamp into the list");
    return 0;
}
