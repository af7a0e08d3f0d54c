#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/Level.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "platform/core/Random.h"

namespace railslide::testing {

// A board a player lost in a level might hold: the level's start, then many random swipes.
struct FarBoard {
    std::string name;
    Level level;
};

// The level with its start replaced by `grid`'s arrangement; the marks stay, since no tile
// that carries one ever moves.
inline Level WithStart(const Level& level, const RoadGrid& grid) {
    Level moved = level;
    for (int x = 0; x < level.size.x; ++x) {
        for (int y = 0; y < level.size.y; ++y) moved.itemsShuffled[x].ints[y] = static_cast<std::int32_t>(grid.types[x][y]);
    }
    return moved;
}

inline RoadGrid RandomSwipes(RoadGrid grid, int swipes, platform::Random& random) {
    const Index2 directions[] = {Index2::left, Index2::right, Index2::up, Index2::down};
    for (int made = 0; made < swipes;) {
        if (Rulebook::Slide(grid, directions[random.Range(0, 4)])) ++made;
    }
    return grid;
}

// `perLevel` boards from each of the `levels` largest shipped levels (most cells first, then
// the lower number), `swipes` random swipes from the start, the same for a seed.
inline std::vector<FarBoard> FarBoards(const std::filesystem::path& assets, int levels, int perLevel, int swipes,
                                       std::uint64_t seed = 1) {
    std::vector<FarBoard> boards;
    const DatabaseLoadResult loaded = LevelsDatabase::Load(assets / "levels" / "database.json", 0);
    if (!loaded) return boards;
    std::vector<const LevelDBItem*> items;
    for (const LevelDBItem& item : loaded.database->Levels()) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const LevelDBItem* a, const LevelDBItem* b) {
        return a->level->size.x * a->level->size.y > b->level->size.x * b->level->size.y;
    });
    items.resize(std::min<std::size_t>(items.size(), static_cast<std::size_t>(levels)));
    platform::Random random(seed);
    for (const LevelDBItem* item : items) {
        for (int b = 0; b < perLevel; ++b) {
            const RoadGrid grid = RandomSwipes(RoadGrid::FromLevel(*item->level), swipes, random);
            boards.push_back({"level " + std::to_string(item->Number()) + " board " + std::to_string(b + 1),
                              WithStart(*item->level, grid)});
        }
    }
    return boards;
}

}  // namespace railslide::testing
