#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/Index2.h"

namespace railslide::platform {
class Random;
}

namespace railslide {

// The order in which a shuffle's gap tries its neighbours, permuted by each step of the walk
// and carried on to the next. Whoever shuffles owns it: a fresh walk for each level gives one
// level per seed, and one walk handed to a run of levels carries its order from each to the
// next, as the shuffle command does for its files.
struct ShuffleWalk {
    std::array<Index2, 4> offsets = {Index2::left, Index2::right, Index2::down, Index2::up};
};

// One puzzle: the solved layout, the layout the player starts from, the gold and mine marks
// and the entrance and exit. Every layout is indexed [x].ints[y], column first, row 0 at the
// bottom. CheckLevel and ShuffleItems are authoring routines; the game only plays the stored
// itemsShuffled, extraProps, start and finish.
class Level {
public:
    struct IntArray {
        std::vector<std::int32_t> ints;

        IntArray() = default;
        explicit IntArray(std::vector<std::int32_t> list) : ints(std::move(list)) {}

        friend bool operator==(const IntArray&, const IntArray&) = default;
    };

    bool isLevelCorrect = false;
    bool needUpdateShuffle = false;
    Index2 size;
    std::vector<IntArray> items;
    std::vector<IntArray> itemsShuffled;
    std::vector<IntArray> extraProps;
    Index2 start;
    Index2 finish;
    std::string errorString;

    // Validates the solved layout: one gap, one entrance and one exit, none or two mines.
    // Records the verdict in isLevelCorrect and errorString, and start and finish when found.
    void CheckLevel();

    // Rebuilds itemsShuffled by walking the gap through 15 to 29 random swipes of the rulebook
    // from the solved layout, drawn from `random`, the neighbours tried in the order `walk`
    // carries (a fresh walk when none is given).
    // Returns false, logs why and changes nothing when the level has no gap, its gap carries
    // gold or a mine, its layouts do not cover its size or a side is beyond the rulebook's.
    bool ShuffleItems(platform::Random& random, ShuffleWalk& walk);
    bool ShuffleItems(platform::Random& random);

    friend bool operator==(const Level&, const Level&) = default;

private:
    // Whether items and extraProps hold every cell of `size`, so that reading them is safe.
    bool LayoutsCoverSize() const;
    int GetPathNeighboursAmount(int x, int z) const;
    bool IsInside(Index2 index) const;
};

}  // namespace railslide
