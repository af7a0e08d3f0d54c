/*
 * Validates a level's layout and scrambles it into a starting position by walking the gap through
 * it. CheckLevel reads items and extraProps and leaves its verdict in isLevelCorrect and
 * errorString, while ShuffleItems works on a copy that becomes itemsShuffled and leaves items
 * alone. Both first make sure that the columns cover size, because the cell helpers index them
 * without checks. Each shuffle step swaps the gap with a neighbour that the rulebook lets slide,
 * so the same swaps in reverse lead back to items.
 */
#include "grid/Level.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Rulebook.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace railslide {

namespace {

constexpr int Code(CellType type) { return static_cast<int>(type); }
constexpr int Code(ExtraProperty property) { return static_cast<int>(property); }

// Surplus columns and cells are accepted, only a shortage fails. A negative size counts as zero
// and needs no columns.
bool ColumnsCover(const std::vector<Level::IntArray>& columns, Index2 size) {
    const auto width = static_cast<std::size_t>(std::max(size.x, 0));
    const auto height = static_cast<std::size_t>(std::max(size.y, 0));
    if (columns.size() < width) return false;
    return std::all_of(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(width),
                       [height](const Level::IntArray& column) { return column.ints.size() >= height; });
}

}  // namespace

// Shared by all levels and reordered in place by GetMovableNeighbour, so each pick starts from the
// order the previous one left.
std::array<Index2, 4> Level::randomOffsets = {Index2::left, Index2::right, Index2::down, Index2::up};

void Level::CheckLevel() {
    if (!LayoutsCoverSize()) {
        isLevelCorrect = false;
        errorString = "Level layout does not match its size.";
        return;
    }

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
                // One road neighbour marks an end of the road. With road at (1,0), (2,0) and
                // (2,1), the cell (1,0) has one neighbour and becomes the start, while (2,0) has
                // two and is only a bend.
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
    // One problem is reported at a time: the gap count first, then the ends, so the mine message
    // appears only when both of those are right.
    if (isLevelCorrect) {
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
    if (!LayoutsCoverSize()) {
        platform::Log::Error("Cannot shuffle: the level layout does not match its size");
        return false;
    }
    const auto width = static_cast<std::size_t>(std::max(size.x, 0));
    const auto height = static_cast<std::size_t>(std::max(size.y, 0));
    std::vector<IntArray> shuffled(width, IntArray(std::vector<std::int32_t>(height)));
    std::optional<Index2> gap;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            shuffled[x].ints[y] = items[x].ints[y];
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

    // The checks that can fail are all above, so a refused shuffle keeps the previous
    // itemsShuffled and the flag.
    needUpdateShuffle = false;
    itemsShuffled = std::move(shuffled);
    Index2 empty = *gap;

    const int steps = random.Range(15, 30);
    for (int step = 0; step < steps; ++step) {
        const Index2 neighbour = GetMovableNeighbour(empty, random);
        if (neighbour == Index2(-1, -1)) {
            platform::Log::Info("Breaking shuffle");
            break;
        }
        // The tile is read before its cell is overwritten. With the gap at (1,1) and a 2 at (1,2),
        // the 2 lands at (1,1) and the gap moves to (1,2). A later step may undo this one, so the
        // step count is only an upper limit on the distance from the solved layout.
        const int tile = GetShuffledItem(neighbour);
        SetShuffledItem(neighbour, Code(CellType::Empty));
        SetShuffledItem(empty, tile);
        empty = neighbour;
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
        if (IsInside(cell) && items[cell.x].ints[cell.y] == Code(CellType::Rails)) ++amount;
    }
    return amount;
}

// The type comes from the shuffled layout but the mark from the position, since marks stay put
// while tiles slide. The index must be inside the grid.
bool Level::IsMovable(Index2 index) const {
    return Rulebook::MaySlide(GetShuffledItem(index), extraProps[index.x].ints[index.y]);
}

int Level::GetShuffledItem(Index2 index) const { return itemsShuffled[index.x].ints[index.y]; }

void Level::SetShuffledItem(Index2 index, int value) { itemsShuffled[index.x].ints[index.y] = value; }

Index2 Level::GetMovableNeighbour(Index2 index, platform::Random& random) {
    // A Fisher-Yates shuffle of the four offsets, so the first movable neighbour found below is a
    // random one. Range has to exclude k, as index 4 would lie outside the array.
    for (int k = 4; k >= 2; --k) {
        const int j = random.Range(0, k);
        std::swap(randomOffsets[k - 1], randomOffsets[j]);
    }
    for (const Index2 offset : randomOffsets) {
        const Index2 cell = index + offset;
        if (IsInside(cell) && IsMovable(cell)) return cell;
    }
    // Cannot be mistaken for a cell, because IsInside rejects negative coordinates.
    return Index2(-1, -1);
}

}  // namespace railslide
