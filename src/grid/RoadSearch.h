#pragma once

#include <array>
#include <vector>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/Rulebook.h"

namespace railslide {

// What the road search needs to know about one arrangement of a level. The playfield fills it
// from its cell objects before every check; the authoring tools fill it from plain codes, so
// the game and the solver judge a road by the very same rule.
struct RoadGrid {
    Index2 size{0, 0};
    Index2 start{0, 0};
    Index2 finish{0, 0};
    // The tunnel joins the two mine positions, and only when there are exactly two.
    bool hasMines = false;
    Index2 firstMine{0, 0};
    Index2 secondMine{0, 0};
    // Where the gap is, for Rulebook::Slide; the road search does not look at it.
    Index2 gap{0, 0};
    // Each cell's tile and the mark it carries.
    std::array<std::array<CellType, Rulebook::MaxSide>, Rulebook::MaxSide> types{};
    std::array<std::array<ExtraProperty, Rulebook::MaxSide>, Rulebook::MaxSide> extras{};

    // The starting layout of a level (or its solved layout), with the mines paired in grid
    // order, as the playfield pairs its mine objects. Cells beyond the largest side or beyond
    // the stored columns are left out; the rulebook refuses such levels anyway.
    static RoadGrid FromLevel(const Level& level, bool solvedLayout = false);
    int GoldCount() const;

    bool Inside(Index2 p) const { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; }
    CellType TypeAt(Index2 p) const { return types[p.x][p.y]; }
    bool IsRoad(Index2 p) const { return TypeAt(p) == CellType::Rails; }
    bool HasGold(Index2 p) const { return extras[p.x][p.y] == ExtraProperty::Gold; }
    bool IsMine(Index2 p) const { return extras[p.x][p.y] == ExtraProperty::Mine; }
};

// The depth-first road search from the exit down to the entrance. It prefers neighbours that
// carry gold, jumps through the mine tunnel the first time it stands on a mine, and records
// the road it found in walking order: from the entrance up to the cell before the exit.
//
// One search object can be reused for any number of checks without allocating again.
class RoadSearch {
public:
    RoadSearch();

    // Runs one check, starting from an empty result. Returns false without searching when
    // the cell at the exit carries no road, and the result then says so: not connected, no
    // gold, no tunnel, no road.
    bool Run(const RoadGrid& grid);

    // A chain joins the exit to the entrance. Whether it also collected every gold bar is
    // for the caller to judge with GoldPicked().
    bool Connected() const { return connected; }
    int GoldPicked() const { return goldPicked; }
    bool MinesPassed() const { return minesPassed; }
    // Where the walk enters the tunnel: the mine the search jumped to. Written by every jump
    // the search tries and, unlike the rest of the result, kept from an earlier run when this
    // one tried none, as the playfield's own record of it is.
    Index2 FirstMinePosition() const { return firstMinePosition; }
    // The road in walking order; empty after a run that found no chain.
    const std::vector<Index2>& Path() const { return path; }
    bool Visited(Index2 p) const { return visited[p.x][p.y]; }

    // The whole rule: the exit cell carries road, a chain reaches the entrance and it passes
    // every one of goldBarsAmount gold bars.
    bool IsComplete(const RoadGrid& grid, int goldBarsAmount);

private:
    bool FoundStartCell(Index2 p);
    bool CheckNeightbour(Index2 n);
    bool HasNeightboursGold(Index2 p) const;
    Index2 GetOtherMineIndex(Index2 mine);

    const RoadGrid* grid = nullptr;
    std::array<std::array<bool, Rulebook::MaxSide>, Rulebook::MaxSide> visited{};
    std::vector<Index2> path;
    bool connected = false;
    int goldPicked = 0;
    bool minesPassed = false;
    Index2 firstMinePosition{0, 0};
};

}  // namespace railslide
