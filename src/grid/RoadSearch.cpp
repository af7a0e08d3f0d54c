/*
 * Copies a level into a fixed-size grid and searches it for a road by recursive depth-first
 * search. Run resets the results and starts at the exit; FoundStartCell picks the next cells to
 * try and CheckNeightbour tests each one and recurses back into it. The visit marks, gold count
 * and tunnel flag are shared by the whole recursion, so a failed branch undoes its gold and its
 * jump but leaves its marks.
 */
#include "grid/RoadSearch.h"

#include <algorithm>

namespace railslide {

RoadGrid RoadGrid::FromLevel(const Level& level, bool solvedLayout) {
    RoadGrid g;
    const std::vector<Level::IntArray>& layout = solvedLayout ? level.items : level.itemsShuffled;
    g.size = Index2(std::min(level.size.x, Rulebook::MaxSide), std::min(level.size.y, Rulebook::MaxSide));
    g.start = level.start;
    g.finish = level.finish;
    int mines = 0;
    for (int x = 0; x < g.size.x; ++x) {
        for (int y = 0; y < g.size.y; ++y) {
            const bool stored = x < static_cast<int>(layout.size()) && y < static_cast<int>(layout[x].ints.size()) &&
                                x < static_cast<int>(level.extraProps.size()) &&
                                y < static_cast<int>(level.extraProps[x].ints.size());
            // A cell missing from the layout or from the marks becomes a plain, unmarked tile,
            // which the search cannot walk on.
            g.types[x][y] = stored ? static_cast<CellType>(layout[x].ints[y]) : CellType::Movable;
            g.extras[x][y] = stored ? static_cast<ExtraProperty>(level.extraProps[x].ints[y]) : ExtraProperty::Normal;
            if (g.types[x][y] == CellType::Empty) g.gap = Index2(x, y);
            if (g.extras[x][y] != ExtraProperty::Mine) continue;
            if (mines == 0) g.firstMine = Index2(x, y);
            if (mines == 1) g.secondMine = Index2(x, y);
            // Counting goes on past the second mine, so that a third one makes HasTunnel fail
            // instead of being overlooked.
            ++mines;
        }
    }
    g.hasMines = Rulebook::HasTunnel(mines);
    return g;
}

int RoadGrid::GoldCount() const {
    int count = 0;
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) count += extras[x][y] == ExtraProperty::Gold ? 1 : 0;
    return count;
}

// The path holds a cell at most once and never the exit, so this capacity spares push_back any
// reallocation.
RoadSearch::RoadSearch() { path.reserve(Rulebook::MaxSide * Rulebook::MaxSide); }

bool RoadSearch::Run(const RoadGrid& g) {
    grid = &g;
    for (auto& column : visited) column.fill(false);
    path.clear();
    connected = false;
    goldPicked = 0;
    minesPassed = false;
    if (!g.Inside(g.finish) || !g.IsRoad(g.finish)) return false;
    connected = FoundStartCell(g.finish);
    return true;
}

// Run returning true only means that a search took place, so `connected` is tested as well.
bool RoadSearch::IsComplete(const RoadGrid& g, int goldBarsAmount) {
    return Run(g) && connected && goldPicked == goldBarsAmount;
}

bool RoadSearch::FoundStartCell(Index2 p) {
    // Every visit starts the list afresh: only a success travelling back up the chain appends,
    // so what is left at the end is exactly the chain that reached the entrance.
    path.clear();
    visited[p.x][p.y] = true;
    const bool gold = grid->HasGold(p);
    if (gold) ++goldPicked;

    bool jumped = false;
    // On a mine with the tunnel unused, the other end is the only way tried; the mine's own
    // neighbours are not.
    if (grid->hasMines && grid->IsMine(p) && !minesPassed) {
        const Index2 other = GetOtherMineIndex(p);
        jumped = true;
        firstMinePosition = other;
        if (CheckNeightbour(other)) return true;
    } else {
        // An unvisited gold neighbour rules out the plain ones completely: if the gold cells lead
        // nowhere, this cell fails without trying the rest.
        const bool goldOnly = HasNeightboursGold(p);
        const Index2 order[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const Index2& n : order) {
            if (goldOnly && !(grid->Inside(n) && grid->HasGold(n))) continue;
            if (CheckNeightbour(n)) return true;
        }
    }

    // The visit mark stays: a cell is visited at most once per check.
    if (gold) --goldPicked;
    if (jumped) minesPassed = false;
    return false;
}

bool RoadSearch::CheckNeightbour(Index2 n) {
    if (!grid->Inside(n)) return false;
    if (!grid->IsRoad(n)) return false;
    if (visited[n.x][n.y]) return false;
    // The entrance ends the chain by its position alone and is not visited itself.
    if (n != grid->start && !FoundStartCell(n)) return false;
    // Reached as the recursion unwinds, entrance first. For exit A, then B, then entrance C, the
    // path becomes C, B.
    path.push_back(n);
    return true;
}

bool RoadSearch::HasNeightboursGold(Index2 p) const {
    const Index2 order[4] = {{p.x + 1, p.y}, {p.x, p.y - 1}, {p.x - 1, p.y}, {p.x, p.y + 1}};
    for (const Index2& n : order) {
        if (grid->Inside(n) && grid->HasGold(n) && !visited[n.x][n.y]) return true;
    }
    return false;
}

Index2 RoadSearch::GetOtherMineIndex(Index2 mine) {
    // Has to be set before the search stands on the other mine, which would otherwise try to jump
    // straight back to a visited cell and never look at its neighbours.
    minesPassed = true;
    return mine == grid->firstMine ? grid->secondMine : grid->firstMine;
}

}  // namespace railslide
