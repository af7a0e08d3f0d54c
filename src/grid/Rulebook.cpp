/*
 * Decides whether a level can be played and performs a single swipe. Refusal runs its checks in a
 * fixed order and returns the first problem as text; the later checks index the layouts without
 * bounds tests, relying on the size, shape and code checks before them. Slide works on a RoadGrid
 * instead, swapping the gap with a neighbour when MaySlide allows it. In both, x picks the column
 * and y the cell within it.
 */
#include "grid/Rulebook.h"

#include <array>
#include <utility>
#include <vector>

#include "grid/Level.h"
#include "grid/RoadSearch.h"

namespace railslide {

namespace {

using Layout = std::vector<Level::IntArray>;

constexpr std::int32_t Code(CellType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t Code(ExtraProperty mark) { return static_cast<std::int32_t>(mark); }

std::string CellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string ShapeProblem(const Layout& layout, const char* name, Index2 size) {
    if (static_cast<int>(layout.size()) != size.x) return std::string(name) + " must hold " + std::to_string(size.x) + " columns";
    for (int x = 0; x < size.x; ++x) {
        if (static_cast<int>(layout[static_cast<std::size_t>(x)].ints.size()) != size.y) {
            return std::string(name) + " column " + std::to_string(x) + " must hold " + std::to_string(size.y) + " cells";
        }
    }
    return {};
}

// `valid` tells which codes the layout may hold, so one walk serves tiles and marks alike. The
// first bad cell is reported, column by column.
std::string CodeProblem(const Layout& layout, const char* name, bool (*valid)(std::int64_t)) {
    for (std::size_t x = 0; x < layout.size(); ++x) {
        for (std::size_t y = 0; y < layout[x].ints.size(); ++y) {
            const std::int32_t code = layout[x].ints[y];
            if (!valid(code)) {
                return "unknown code " + std::to_string(code) + " in " + name + " at " +
                       CellName(static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
    return {};
}

// How many cells of a layout hold each tile code.
std::array<int, 4> Census(const Layout& layout) {
    std::array<int, 4> counts{};
    for (const Level::IntArray& column : layout) {
        // The code is used directly as an index into four counters, so a layout must have passed
        // CodeProblem before it is counted.
        for (const std::int32_t code : column.ints) ++counts[static_cast<std::size_t>(code)];
    }
    return counts;
}

// A cell that nothing can ever move: a fixed tile, or a tile with a mark. The gap is not one:
// it moves with every swipe, and its mark with it.
bool NeverMoves(std::int32_t type, std::int32_t mark) {
    return type == Code(CellType::Static) || (type != Code(CellType::Empty) && mark != Code(ExtraProperty::Normal));
}

}  // namespace

std::string Rulebook::Refusal(const Level& level) {
    const Index2 size = level.size;
    // The size comes first because the loops below run to it.
    if (!IsSideInRange(size.x) || !IsSideInRange(size.y)) {
        return "its size " + CellName(size.x, size.y) + " is outside 1 to " + std::to_string(MaxSide);
    }
    const std::pair<const Layout*, const char*> layouts[] = {
        {&level.items, "items"}, {&level.itemsShuffled, "itemsShuffled"}, {&level.extraProps, "extraProps"}};
    // All three shapes are settled before any code is read, since the checks further down use one
    // pair of indices for all the layouts.
    for (const auto& [layout, name] : layouts) {
        if (std::string problem = ShapeProblem(*layout, name, size); !problem.empty()) return problem;
    }
    for (const auto& [layout, name] : layouts) {
        // The layouts share one type, so the address tells which of them holds marks and needs the
        // other code test.
        const bool marks = layout == &level.extraProps;
        if (std::string problem = CodeProblem(*layout, name, marks ? IsExtraPropertyCode : IsCellTypeCode); !problem.empty()) {
            return problem;
        }
    }

    const std::array<int, 4> start = Census(level.itemsShuffled);
    const std::array<int, 4> solved = Census(level.items);
    const int gap = Code(CellType::Empty);
    if (start[gap] != 1) return "it needs exactly one gap, found " + std::to_string(start[gap]);
    if (solved[gap] != 1) return "its solved layout needs exactly one gap, found " + std::to_string(solved[gap]);
    static constexpr const char* tileNames[] = {"gaps", "plain tiles", "road tiles", "fixed tiles"};
    // Starts at 1 because the gaps were counted above. Swipes only move tiles, so a start with 3
    // road tiles could never become a solved layout with 4.
    for (std::size_t code = 1; code < start.size(); ++code) {
        if (start[code] != solved[code]) {
            return "its starting layout has " + std::to_string(start[code]) + " " + tileNames[code] +
                   ", its solved layout " + std::to_string(solved[code]);
        }
    }

    int mines = 0;
    for (int x = 0; x < size.x; ++x) {
        const auto& solvedColumn = level.items[static_cast<std::size_t>(x)].ints;
        const auto& startColumn = level.itemsShuffled[static_cast<std::size_t>(x)].ints;
        const auto& marks = level.extraProps[static_cast<std::size_t>(x)].ints;
        for (int y = 0; y < size.y; ++y) {
            const auto at = static_cast<std::size_t>(y);
            // One array of marks serves both layouts, and only the gap carries its mark along,
            // so a tile that never moves has to stand where it stands in the other layout.
            if ((NeverMoves(solvedColumn[at], marks[at]) || NeverMoves(startColumn[at], marks[at])) &&
                solvedColumn[at] != startColumn[at]) {
                // The counts above cannot catch this: a fixed tile at (0, 0) in one layout and at
                // (1, 0) in the other leaves both totals equal. Asking NeverMoves about both
                // layouts finds it from either side.
                return "the tile at " + CellName(x, y) + " never moves but differs between its layouts";
            }
            mines += marks[at] == Code(ExtraProperty::Mine) ? 1 : 0;
        }
    }
    // One mine or three would leave an end without a partner, so only none or a pair passes.
    if (mines != 0 && !HasTunnel(mines)) return "it needs no mines or two, found " + std::to_string(mines);

    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const auto column = static_cast<std::size_t>(x);
            const auto at = static_cast<std::size_t>(y);
            // Gold never moves, so gold on a cell without road could never be collected, and
            // the road search's gold preference would make the road beside it fail as well.
            if (level.extraProps[column].ints[at] == Code(ExtraProperty::Gold) &&
                level.itemsShuffled[column].ints[at] != Code(CellType::Rails)) {
                return "gold without road at " + CellName(x, y);
            }
        }
    }

    // The entrance and exit are later used as grid indices, so both must lie within the size.
    const auto inside = [size](Index2 p) { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; };
    if (!inside(level.start)) return "its entrance " + CellName(level.start.x, level.start.y) + " is off the grid";
    if (!inside(level.finish)) return "its exit " + CellName(level.finish.x, level.finish.y) + " is off the grid";
    return {};
}

bool Rulebook::Slide(RoadGrid& grid, Index2 direction) {
    // Refuses diagonals, longer steps and a zero direction, which would make the gap its own
    // neighbour.
    if (direction != Index2::left && direction != Index2::right && direction != Index2::up && direction != Index2::down) {
        return false;
    }
    const Index2 gap = grid.gap;
    // The direction is the way the tile travels, so the tile comes from the opposite side: with
    // the gap at (2, 1) and direction (1, 0), the tile at (1, 1) moves.
    const Index2 from = gap - direction;
    // Must come before the arrays are read, as a gap at the edge gives a coordinate of -1 or one
    // past the size.
    if (!grid.Inside(gap) || !grid.Inside(from)) return false;
    if (!MaySlide(grid.types[from.x][from.y], grid.extras[from.x][from.y])) return false;
    std::swap(grid.types[gap.x][gap.y], grid.types[from.x][from.y]);
    // MaySlide let through only a tile without a mark, so the one mark that can move here is the
    // gap's own.
    std::swap(grid.extras[gap.x][gap.y], grid.extras[from.x][from.y]);
    // Keeps `gap` in step with the swapped cells. The tile just moved may slide back, so a swipe
    // in the opposite direction undoes this one.
    grid.gap = from;
    return true;
}

}  // namespace railslide
