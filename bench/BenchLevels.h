#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "grid/Level.h"
#include "grid/LevelGenerator.h"
#include "grid/LevelsDatabase.h"

namespace railslide::bench {

// The shipped level with the most cells: what a player's phone draws at worst today.
inline const Level* LargestShippedLevel() {
    static const DatabaseLoadResult loaded =
        LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
    static const Level* largest = [] {
        const Level* found = nullptr;
        if (!loaded.database) return found;
        for (const LevelDBItem& item : loaded.database->Levels()) {
            const Level& level = *item.level;
            if (!found || level.size.x * level.size.y > found->size.x * found->size.y) found = &level;
        }
        return found;
    }();
    return largest;
}

// The largest grid a level file may hold, with gold and mines, so growth past today's pack
// shows in the figures.
inline const Level* LargestGridLevel() {
    static const std::optional<Level> level = []() -> std::optional<Level> {
        GeneratorSettings settings;
        settings.size = Index2(16, 16);
        settings.gold = 4;
        settings.mines = true;
        settings.seed = 16;
        GenerateResult result = LevelGenerator::Generate(settings);
        if (!result) return std::nullopt;
        return result.generated->level;
    }();
    return level ? &*level : nullptr;
}

// 0: the largest shipped level, 1: the largest grid.
inline const Level* BenchLevel(long which) { return which == 0 ? LargestShippedLevel() : LargestGridLevel(); }

inline std::string SizeLabel(const Level& level, long which) {
    return std::string(which == 0 ? "largest shipped level " : "generated level ") + std::to_string(level.size.x) +
           "x" + std::to_string(level.size.y);
}

}  // namespace railslide::bench
