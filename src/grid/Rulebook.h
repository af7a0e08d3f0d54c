#pragma once

#include <cstdint>
#include <string>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Index2.h"

namespace railslide {

class Level;
struct RoadGrid;

// What a level must be for the game to play it, and how a tile moves. Every part that reads,
// plays, solves or draws levels asks here, so that the authoring tools, the solver and the
// playfield can never disagree about a level.
//
// A level is played as the game plays it: each cell object carries its mark (gold or mine)
// with it, so a mark never stays behind on a grid position. Tiles with a mark never slide, so
// in practice only the gap's own mark can travel. The tunnel's two ends are where the mines
// stood when the level was loaded: the mine objects stay put.
class Rulebook {
public:
    // The largest side of a level, in cells, either way.
    static constexpr int MaxSide = 16;
    // Whether a level may be `side` cells wide or tall: from 1 to MaxSide.
    static constexpr bool IsSideInRange(int side) { return side >= 1 && side <= MaxSide; }

    // Why the game cannot play `level`, or empty when it can. Checked in this order: the size,
    // the shape of the three layouts, their codes, one gap in each layout, the same tiles in
    // both (with every fixed tile where it is in the other), none or two mines, gold only on
    // road, and the entrance and exit on the grid.
    static std::string Refusal(const Level& level);
    static bool IsPlayable(const Level& level) { return Refusal(level).empty(); }

    // A plain or road tile slides when it carries nothing; the gap, fixed tiles, gold and
    // mines never do.
    static constexpr bool MaySlide(CellType type, ExtraProperty mark) {
        return (type == CellType::Movable || type == CellType::Rails) && mark == ExtraProperty::Normal;
    }
    static constexpr bool MaySlide(std::int32_t typeCode, std::int32_t markCode) {
        return IsCellTypeCode(typeCode) && IsExtraPropertyCode(markCode) &&
               MaySlide(static_cast<CellType>(typeCode), static_cast<ExtraProperty>(markCode));
    }

    // Mines join into a tunnel only as a pair; with any other number there is none.
    static constexpr bool HasTunnel(int mines) { return mines == 2; }

    // One swipe in `direction` (left, right, up or down) on an arrangement: the tile at
    // grid.gap - direction slides into the gap and the gap takes its place, each carrying its
    // own mark. False, and nothing changes, when that cell is off the grid or may not slide.
    static bool Slide(RoadGrid& grid, Index2 direction);
};

}  // namespace railslide
