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

    // Permuted in place by every shuffle step, so its order carries over from step to step and
    // from level to level; starts as left, right, down, up.
    static std::array<Index2, 4> randomOffsets;

    // Validates the solved layout: one gap, one entrance and one exit, none or two mines.
    // Records the verdict in isLevelCorrect and errorString, and start and finish when found.
    void CheckLevel();

    // Rebuilds itemsShuffled by walking the gap through 15 to 29 random moves of movable tiles,
    // drawn from `random`.
    // Returns false, logs why and changes nothing when the level has no gap, its gap carries
    // gold or a mine, or its layouts do not cover its size.
    bool ShuffleItems(platform::Random& random);

    friend bool operator==(const Level&, const Level&) = default;

private:
    // Whether items and extraProps hold every cell of `size`, so that reading them is safe.
    bool LayoutsCoverSize() const;
    int GetPathNeighboursAmount(int x, int z) const;
    bool IsMovable(Index2 index) const;
    int GetShuffledItem(Index2 index) const;
    void SetShuffledItem(Index2 index, int value);
    Index2 GetMovableNeighbour(Index2 index, platform::Random& random);
    bool IsInside(Index2 index) const;
};

}  // namespace railslide
