/*
 * Checks an authored puzzle and makes its starting layout. CheckLevel counts the gaps, road ends
 * and mines of the solved layout and records the verdict. ShuffleItems copies that layout to a
 * RoadGrid, walks the gap through random slides and writes the result to itemsShuffled, leaving
 * items and extraProps as they are. Both first make sure the arrays cover the size, because the
 * loops after that index them without checks.
 */
#include "grid/Level.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace railslide {

namespace {

constexpr int Code(CellType type) { return static_cast<int>(type); }
constexpr int Code(ExtraProperty property) { return static_cast<int>(property); }

// Negative sides count as zero, since a cast alone would turn them into huge numbers. Larger
// arrays pass too: 5 columns of 6 cover a size of 3 x 4, and the surplus is ignored.
bool ColumnsCover(const std::vector<Level::IntArray>& columns, Index2 size) {
    const auto width = static_cast<std::size_t>(std::max(size.x, 0));
    const auto height = static_cast<std::size_t>(std::max(size.y, 0));
    if (columns.size() < width) return false;
    return std::all_of(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(width),
                       [height](const Level::IntArray& column) { return column.ints.size() >= height; });
}

}  // namespace

void Level::CheckLevel() {
    if (!LayoutsCoverSize()) {
        isLevelCorrect = false;
        errorString = "Level layout does not match its size.";
        return;
    }

    // A road end is a road cell in the bottom or top row with exactly one road neighbour. With
    // road at (0,0), (1,0) and (1,1), the cell (0,0) is an end, while (1,0) has two neighbours and
    // only passes through. start and finish are written as ends are found, so they can change even
    // when the level is then judged incorrect.
    int emptyCells = 0;
    int ends = 0;
    int mines = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const int code = items[x].ints[y];
            const bool road = code == Code(CellType::Rails);
            if (code == Code(CellType::Empty)) {
                ++emptyCells;
            } else if (y == 0 && road && GetPathNeighboursAmount(x, 0) == 1) {
                start = Index2(x, 0);
                ++ends;
            } else if (y == size.y - 1 && road && GetPathNeighboursAmount(x, y) == 1) {
                finish = Index2(x, y);
                ++ends;
            } else if (extraProps[x].ints[y] == Code(ExtraProperty::Mine)) {
                ++mines;
            }
        }
    }

    isLevelCorrect = ends == 2 && emptyCells == 1 && (mines == 0 || mines == 2);
    if (isLevelCorrect) {
        // Only one problem is reported at a time: the gap first, then the ends, then the mines.
        errorString.clear();
    } else if (emptyCells != 1) {
        errorString = "Level should have 1 empty cell (to be able move other).";
        errorString += emptyCells == 0 ? " Please add one." : "Please remove excessive.";
    } else if (ends != 2) {
        errorString = "Level should have one enterence (on the bottom) and one exit (on the top).";
        errorString += ends < 2 ? " Please add both." : "Please remove excessive.";
    } else {
        errorString = "Level can contain only 2 mines. Current amount: " + std::to_string(mines);
    }
}

bool Level::ShuffleItems(platform::Random& random) {
    ShuffleWalk walk;
    // The new walk begins from the default order on each call, so the layout depends on the level
    // and the random draws, not on levels shuffled before.
    return ShuffleItems(random, walk);
}

bool Level::ShuffleItems(platform::Random& random, ShuffleWalk& walk) {
    if (!LayoutsCoverSize()) {
        platform::Log::Error("Cannot shuffle: the level layout does not match its size");
        return false;
    }
    if (!Rulebook::IsSideInRange(size.x) || !Rulebook::IsSideInRange(size.y)) {
        platform::Log::Error("Cannot shuffle: the level's size " + size.ToString() + " is outside 1 to " +
                             std::to_string(Rulebook::MaxSide));
        return false;
    }
    // The walk starts from the solved layout: the last gap in column order is where it stands.
    RoadGrid board = RoadGrid::FromLevel(*this, true);
    std::optional<Index2> gap;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (items[x].ints[y] == Code(CellType::Empty)) gap = Index2(x, y);
        }
    }
    if (!gap) {
        platform::Log::Error("Cannot shuffle: the level has no empty cell");
        return false;
    }
    // The gap carries its mark along as it walks, and one array of marks serves both layouts:
    // a walked gap would leave the solved layout's mark where the starting layout has none.
    if (extraProps[gap->x].ints[gap->y] != Code(ExtraProperty::Normal)) {
        platform::Log::Error("Cannot shuffle: the empty cell carries gold or a mine");
        return false;
    }
    board.gap = *gap;

    const int steps = random.Range(15, 30);
    for (int step = 0; step < steps; ++step) {
        // A Fisher-Yates shuffle in place, on the order the previous step left. Range excludes its
        // upper bound, so j is 0 to k - 1. From left, right, down, up, a j of 1 at k = 4 gives
        // left, up, down, right.
        std::array<Index2, 4>& offsets = walk.offsets;
        for (int k = 4; k >= 2; --k) {
            const int j = random.Range(0, k);
            std::swap(offsets[k - 1], offsets[j]);
        }
        // The neighbour at gap + offset slides into the gap: a swipe the other way.
        const bool moved = std::any_of(offsets.begin(), offsets.end(),
                                       [&board](Index2 offset) { return Rulebook::Slide(board, offset * -1); });
        // any_of stops at the first slide that succeeds, so a step makes at most one. When none of
        // the four neighbours can move, another step would only try the same four again, so the
        // walk ends early and the board reached so far is still stored.
        if (!moved) {
            platform::Log::Info("Breaking shuffle");
            break;
        }
    }

    // The level is first written to here, after the last failure return, which is why a refused
    // shuffle leaves it untouched.
    needUpdateShuffle = false;
    const auto width = static_cast<std::size_t>(size.x);
    const auto height = static_cast<std::size_t>(size.y);
    itemsShuffled.assign(width, IntArray(std::vector<std::int32_t>(height)));
    for (std::size_t x = 0; x < width; ++x) {
        for (std::size_t y = 0; y < height; ++y) itemsShuffled[x].ints[y] = static_cast<std::int32_t>(board.types[x][y]);
    }
    return true;
}

bool Level::LayoutsCoverSize() const { return ColumnsCover(items, size) && ColumnsCover(extraProps, size); }

bool Level::IsInside(Index2 index) const {
    return index.x >= 0 && index.x < size.x && index.y >= 0 && index.y < size.y;
}

int Level::GetPathNeighboursAmount(int x, int z) const {
    int amount = 0;
    for (const Index2 cell : {Index2(x, z + 1), Index2(x, z - 1), Index2(x + 1, z), Index2(x - 1, z)}) {
        // IsInside has to come first, as it keeps neighbours beyond the border from being used as
        // indices.
        if (IsInside(cell) && items[cell.x].ints[cell.y] == Code(CellType::Rails)) ++amount;
    }
    return amount;
}

}  // namespace railslide
