#include "grid/LevelSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"

namespace railslide {

namespace {

// The order in which every arrangement's swipes are tried, so that among several shortest
// answers the same one always comes out.
constexpr std::array<Index2, 4> SwipeOrder = {Index2::right, Index2::left, Index2::up, Index2::down};

// Right and left, up and down sit side by side in SwipeOrder.
constexpr std::size_t Reverse(std::size_t swipe) { return swipe ^ 1; }

constexpr int Infinite = 1 << 20;

// A set of cells, one bit a cell in the board's numbering. A 16 x 16 grid needs four words;
// the functions below read only the first W of them, W the fewest words the grid fills.
using Cells = std::array<std::uint64_t, 4>;

bool Has(const Cells& set, int cell) {
    return (set[static_cast<std::size_t>(cell) / 64] >> (cell % 64)) & 1;
}

void Add(Cells& set, int cell) { set[static_cast<std::size_t>(cell) / 64] |= std::uint64_t{1} << (cell % 64); }

template <std::size_t W>
bool Empty(const Cells& set) {
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < W; ++w) any |= set[w];
    return any == 0;
}

// Whether every cell of `part` is in `set`.
template <std::size_t W>
bool Within(const Cells& part, const Cells& set) {
    std::uint64_t outside = 0;
    for (std::size_t w = 0; w < W; ++w) outside |= part[w] & ~set[w];
    return outside == 0;
}

// Each cell `by` numbers on, 0 < by < 64.
template <std::size_t W>
Cells Up(const Cells& set, int by) {
    Cells moved{};
    for (std::size_t w = 0; w < W; ++w) {
        moved[w] = set[w] << by;
        if (w > 0) moved[w] |= set[w - 1] >> (64 - by);
    }
    return moved;
}

template <std::size_t W>
Cells Down(const Cells& set, int by) {
    Cells moved{};
    for (std::size_t w = 0; w < W; ++w) {
        moved[w] = set[w] >> by;
        if (w + 1 < W) moved[w] |= set[w + 1] << (64 - by);
    }
    return moved;
}

// The bits set in a word, by halves, quarters and so on: the build may have no instruction
// for it, and a call per arrangement costs more than these few steps.
int CountBits(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// The level reduced to what can change. A slot is a cell that holds the gap or a tile that may
// slide; every other cell keeps its tile and mark for good. The tiles in slots carry no mark,
// so the only mark that travels is the gap's own, and it is wherever the gap is.
struct Board {
    RoadGrid grid;
    int goldCount = 0;
    ExtraProperty gapMark = ExtraProperty::Normal;
    std::vector<Index2> slots;
    // For each slot as the gap and each swipe of SwipeOrder, the slot whose tile slides in, or
    // -1. Read the other way, the slots next to a slot.
    std::vector<std::array<int, 4>> sources;
    int startGap = 0;
    std::vector<bool> startRoad;

    // The cells, numbered x * rows + y, for the bound.
    int cells = 0;
    std::vector<int> slotOfCell;
    // Road that never moves: a road tile with gold or a mine on it.
    std::vector<bool> fixedRoad;
    // The cells a road may step to from a cell: its four sides, and the other end of the
    // tunnel; -1 past the last.
    std::vector<std::array<int, 5>> ways;
    int entrance = 0;
    int exit = 0;
    std::vector<int> goldCells;
    bool goldTravels = false;
    // The slots every complete road passes: the ends, and any cell without which the exit
    // could no longer reach the entrance or a gold bar.
    std::vector<int> mustSlots;

    // The same board as sets of cells, for the bound's walks and the test of a connected road.
    std::size_t cellWords = 1;
    Cells onGrid{};
    Cells slotCells{};
    Cells fixedRoadCells{};
    Cells goldSet{};
    Cells entranceSet{};
    // The cells whose cost the bound reads from the exit's walk: the entrance and the gold;
    // from the entrance's, the gold alone.
    Cells wantedFromExitSet{};
    // The cells a step up or down a column may land on: every one but the first of its column,
    // every one but the last.
    Cells notFirstInColumn{};
    Cells notLastInColumn{};
    std::vector<int> cellOfSlot;
    // The tunnel's two cells, or -1.
    int tunnelA = -1;
    int tunnelB = -1;

    int CellOf(Index2 p) const { return p.x * grid.size.y + p.y; }
};

// Whether, with `without` taken out, the exit still reaches the entrance and every gold bar
// over cells that can hold road.
bool EverythingReached(const Board& board, int without, std::vector<int>& queue, std::vector<bool>& seen) {
    const auto mayHoldRoad = [&](int cell) {
        const auto c = static_cast<std::size_t>(cell);
        return cell != without && (board.slotOfCell[c] >= 0 || board.fixedRoad[c]);
    };
    if (!mayHoldRoad(board.exit)) return false;
    std::fill(seen.begin(), seen.end(), false);
    queue.assign(1, board.exit);
    seen[static_cast<std::size_t>(board.exit)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (const int next : board.ways[static_cast<std::size_t>(queue[head])]) {
            if (next < 0 || seen[static_cast<std::size_t>(next)] || !mayHoldRoad(next)) continue;
            seen[static_cast<std::size_t>(next)] = true;
            queue.push_back(next);
        }
    }
    if (!seen[static_cast<std::size_t>(board.entrance)]) return false;
    return std::all_of(board.goldCells.begin(), board.goldCells.end(), [&](int gold) { return seen[static_cast<std::size_t>(gold)]; });
}

void FindMustSlots(Board& board) {
    std::vector<int> queue;
    std::vector<bool> seen(static_cast<std::size_t>(board.cells));
    if (!EverythingReached(board, -1, queue, seen)) return;
    for (std::size_t s = 0; s < board.slots.size(); ++s) {
        const int cell = board.CellOf(board.slots[s]);
        if (cell == board.exit || cell == board.entrance || !EverythingReached(board, cell, queue, seen)) {
            board.mustSlots.push_back(static_cast<int>(s));
        }
    }
}

// `must`: find the cells every road passes, which only a search has use for.
Board MakeBoard(const RoadGrid& grid, bool must = true) {
    Board board;
    board.grid = grid;
    board.goldCount = grid.GoldCount();
    board.gapMark = grid.extras[grid.gap.x][grid.gap.y];
    board.goldTravels = board.gapMark == ExtraProperty::Gold;
    board.cells = grid.size.x * grid.size.y;
    board.slotOfCell.assign(static_cast<std::size_t>(board.cells), -1);
    board.fixedRoad.assign(static_cast<std::size_t>(board.cells), false);
    for (int x = 0; x < grid.size.x; ++x) {
        for (int y = 0; y < grid.size.y; ++y) {
            const CellType type = grid.types[x][y];
            const int cell = board.CellOf(Index2(x, y));
            if (grid.extras[x][y] == ExtraProperty::Gold && type != CellType::Empty) board.goldCells.push_back(cell);
            if (type != CellType::Empty && !Rulebook::MaySlide(type, grid.extras[x][y])) {
                board.fixedRoad[static_cast<std::size_t>(cell)] = type == CellType::Rails;
                continue;
            }
            board.slotOfCell[static_cast<std::size_t>(cell)] = static_cast<int>(board.slots.size());
            if (type == CellType::Empty) board.startGap = static_cast<int>(board.slots.size());
            board.slots.emplace_back(x, y);
            board.startRoad.push_back(type == CellType::Rails);
        }
    }
    for (const Index2 gap : board.slots) {
        std::array<int, 4> from{-1, -1, -1, -1};
        for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
            const Index2 m = gap - SwipeOrder[d];
            if (grid.Inside(m)) from[d] = board.slotOfCell[static_cast<std::size_t>(board.CellOf(m))];
        }
        board.sources.push_back(from);
    }
    board.ways.assign(static_cast<std::size_t>(board.cells), {-1, -1, -1, -1, -1});
    for (int x = 0; x < grid.size.x; ++x) {
        for (int y = 0; y < grid.size.y; ++y) {
            auto& ways = board.ways[static_cast<std::size_t>(board.CellOf(Index2(x, y)))];
            std::size_t n = 0;
            for (const Index2 side : SwipeOrder) {
                const Index2 p = Index2(x, y) + side;
                if (grid.Inside(p)) ways[n++] = board.CellOf(p);
            }
        }
    }
    // Either way through the tunnel: the bound may allow more than the road search does, never
    // less.
    if (grid.hasMines && grid.Inside(grid.firstMine) && grid.Inside(grid.secondMine)) {
        const int a = board.CellOf(grid.firstMine);
        const int b = board.CellOf(grid.secondMine);
        board.ways[static_cast<std::size_t>(a)][4] = b;
        board.ways[static_cast<std::size_t>(b)][4] = a;
    }
    board.entrance = board.CellOf(grid.start);
    board.exit = board.CellOf(grid.finish);
    board.cellWords = (static_cast<std::size_t>(board.cells) + 63) / 64;
    for (int c = 0; c < board.cells; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        Add(board.onGrid, c);
        if (board.slotOfCell[cell] >= 0) Add(board.slotCells, c);
        if (board.fixedRoad[cell]) Add(board.fixedRoadCells, c);
        if (c % grid.size.y != 0) Add(board.notFirstInColumn, c);
        if (c % grid.size.y != grid.size.y - 1) Add(board.notLastInColumn, c);
    }
    for (const int gold : board.goldCells) Add(board.goldSet, gold);
    Add(board.entranceSet, board.entrance);
    board.wantedFromExitSet = board.goldSet;
    Add(board.wantedFromExitSet, board.entrance);
    for (const Index2 slot : board.slots) board.cellOfSlot.push_back(board.CellOf(slot));
    if (grid.hasMines && grid.Inside(grid.firstMine) && grid.Inside(grid.secondMine)) {
        board.tunnelA = board.CellOf(grid.firstMine);
        board.tunnelB = board.CellOf(grid.secondMine);
    }
    if (must) FindMustSlots(board);
    return board;
}

// An arrangement: the gap's slot in the low 8 bits of the first word, then one bit per slot
// that holds a road tile. Slots number at most 256, so 264 bits in five words always do.
template <std::size_t Words>
struct Key {
    std::array<std::uint64_t, Words> words{};

    int Gap() const { return static_cast<int>(words[0] & 0xFF); }
    void SetGap(int slot) { words[0] = (words[0] & ~std::uint64_t{0xFF}) | static_cast<std::uint64_t>(slot); }
    bool Road(int slot) const {
        const int bit = slot + 8;
        return (words[bit / 64] >> (bit % 64)) & 1;
    }
    void SetRoad(int slot, bool road) {
        const int bit = slot + 8;
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        words[bit / 64] = road ? (words[bit / 64] | mask) : (words[bit / 64] & ~mask);
    }
    // The swipe from `from` into the gap: the tile there slides in and the gap takes its place.
    Key Slid(int from) const {
        Key next = *this;
        next.SetRoad(Gap(), Road(from));
        next.SetRoad(from, false);
        next.SetGap(from);
        return next;
    }
    std::uint64_t Hash() const {
        std::uint64_t h = 0;
        for (const std::uint64_t w : words) {
            std::uint64_t z = h ^ w;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            h = z ^ (z >> 31);
        }
        return h;
    }
    friend bool operator==(const Key& a, const Key& b) {
        for (std::size_t w = 0; w < Words; ++w) {
            if (a.words[w] != b.words[w]) return false;
        }
        return true;
    }
};

template <std::size_t Words>
Key<Words> StartKey(const Board& board) {
    Key<Words> key;
    key.SetGap(board.startGap);
    for (std::size_t s = 0; s < board.slots.size(); ++s) key.SetRoad(static_cast<int>(s), board.startRoad[s]);
    return key;
}

// Writes the arrangement `key` into `grid`'s slots; the fixed cells there stay as they are.
template <std::size_t Words>
void Unpack(const Board& board, const Key<Words>& key, RoadGrid& grid) {
    const int gap = key.Gap();
    for (std::size_t s = 0; s < board.slots.size(); ++s) {
        const Index2 cell = board.slots[s];
        const int slot = static_cast<int>(s);
        grid.types[cell.x][cell.y] = slot == gap ? CellType::Empty : key.Road(slot) ? CellType::Rails : CellType::Movable;
        grid.extras[cell.x][cell.y] = slot == gap ? board.gapMark : ExtraProperty::Normal;
    }
    grid.gap = board.slots[static_cast<std::size_t>(gap)];
}

// The place of `swipe` in SwipeOrder; SwipeOrder.size() for anything else.
std::size_t SwipeIndex(Index2 swipe) {
    return static_cast<std::size_t>(std::find(SwipeOrder.begin(), SwipeOrder.end(), swipe) - SwipeOrder.begin());
}

// The road tiles of `key` as cells.
template <std::size_t W, std::size_t Words>
Cells RoadOf(const Board& board, const Key<Words>& key) {
    Cells road{};
    for (std::size_t w = 0; w < Words; ++w) {
        std::uint64_t bits = w == 0 ? key.words[0] & ~std::uint64_t{0xFF} : key.words[w];
        while (bits != 0) {
            const int slot = static_cast<int>(w * 64) + std::countr_zero(bits) - 8;
            Add(road, board.cellOfSlot[static_cast<std::size_t>(slot)]);
            bits &= bits - 1;
        }
    }
    return road;
}

// The cells one side away from a cell of `set`.
template <std::size_t W>
Cells Sides(const Board& board, const Cells& set) {
    const int rows = board.grid.size.y;
    const Cells up = Up<W>(set, 1);
    const Cells down = Down<W>(set, 1);
    const Cells right = Up<W>(set, rows);
    const Cells left = Down<W>(set, rows);
    Cells next{};
    for (std::size_t w = 0; w < W; ++w) {
        next[w] = ((up[w] & board.notFirstInColumn[w]) | (down[w] & board.notLastInColumn[w]) | right[w] | left[w]) &
                  board.onGrid[w];
    }
    return next;
}

// The cells a road may step to from a cell of `set`: its sides and through the tunnel.
template <std::size_t W>
Cells Ways(const Board& board, const Cells& set) {
    Cells next = Sides<W>(board, set);
    if (board.tunnelA >= 0) {
        if (Has(set, board.tunnelA)) Add(next, board.tunnelB);
        if (Has(set, board.tunnelB)) Add(next, board.tunnelA);
    }
    return next;
}

// `set` and every cell of `through` that a road from `fresh`, cells of `set`, reaches over
// cells of `through`.
template <std::size_t W>
Cells Spread(const Board& board, Cells set, Cells fresh, const Cells& through) {
    for (;;) {
        const Cells next = Ways<W>(board, fresh);
        for (std::size_t w = 0; w < W; ++w) fresh[w] = next[w] & through[w] & ~set[w];
        if (Empty<W>(fresh)) return set;
        for (std::size_t w = 0; w < W; ++w) set[w] |= fresh[w];
    }
}

template <std::size_t W, typename Visit>
void EachCell(const Cells& set, Visit&& visit) {
    for (std::size_t w = 0; w < W; ++w) {
        for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1) {
            visit(static_cast<int>(w * 64) + std::countr_zero(bits));
        }
    }
}

// Whether the road tiles of `key` join the exit to the entrance and every gold bar, the
// tunnel taken either way: the road search cannot find a complete road where they do not.
template <std::size_t W, std::size_t Words>
bool JoinedIn(const Board& board, const Key<Words>& key) {
    Cells road = RoadOf<W>(board, key);
    for (std::size_t w = 0; w < W; ++w) road[w] |= board.fixedRoadCells[w];
    if (!Has(road, board.exit)) return false;
    Cells exit{};
    Add(exit, board.exit);
    const Cells reached = Spread<W>(board, exit, exit, road);
    return Within<W>(board.entranceSet, reached) && Within<W>(board.goldSet, reached);
}

template <std::size_t Words>
bool Joined(const Board& board, const Key<Words>& key) {
    switch (board.cellWords) {
        case 1: return JoinedIn<1>(board, key);
        case 2: return JoinedIn<2>(board, key);
        case 3: return JoinedIn<3>(board, key);
        default: return JoinedIn<4>(board, key);
    }
}

// The bound: a road from the exit to the entrance through every gold bar, where a cell that
// holds road now costs nothing and any other cell that may hold road costs the swipes that the
// nearest road tile needs to reach it. Each cell still to be built takes a tile of its own and
// a swipe moves one tile one cell, so no arrangement is closer than the cheapest such road.
//
// Costs are small whole numbers, so both the costs and the walks over them go by sets of
// cells, a word for up to 64 of them: the cells at each cost, then the cells a road reaches
// for each total.
class Bound {
public:
    explicit Bound(const Board& board)
        : board(board),
          layers(board.slots.size() + 1),
          around(board.slots.size() + 1),
          fromExit(static_cast<std::size_t>(board.cells)),
          fromEntrance(static_cast<std::size_t>(board.cells)) {}

    // -1 when no road can ever be built from these tiles.
    template <std::size_t Words>
    int Of(const Key<Words>& key) {
        if (board.goldTravels) return -1;
        switch (board.cellWords) {
            case 1: return OfIn<1>(key);
            case 2: return OfIn<2>(key);
            case 3: return OfIn<3>(key);
            default: return OfIn<4>(key);
        }
    }

private:
    template <std::size_t W, std::size_t Words>
    int OfIn(const Key<Words>& key) {
        // A cell costs the swipes the nearest road tile needs to reach it over the slots.
        const Cells road = RoadOf<W>(board, key);
        Cells seen = road;
        Cells frontier = road;
        layers[0] = road;
        for (std::size_t w = 0; w < W; ++w) layers[0][w] |= board.fixedRoadCells[w];
        dearest = 0;
        for (;;) {
            const Cells next = Sides<W>(board, frontier);
            for (std::size_t w = 0; w < W; ++w) frontier[w] = next[w] & board.slotCells[w] & ~seen[w];
            if (Empty<W>(frontier)) break;
            layers[static_cast<std::size_t>(++dearest)] = frontier;
            for (std::size_t w = 0; w < W; ++w) seen[w] |= frontier[w];
        }
        Walk<W>(board.exit, board.wantedFromExitSet, fromExit);
        int bound = fromExit[static_cast<std::size_t>(board.entrance)];
        if (!board.goldCells.empty() && bound < Infinite) {
            Walk<W>(board.entrance, board.goldSet, fromEntrance);
            for (const int gold : board.goldCells) {
                const auto g = static_cast<std::size_t>(gold);
                bound = std::max(bound, fromExit[g] + fromEntrance[g] - CostOf<W>(gold));
            }
        }
        return bound >= Infinite ? -1 : bound;
    }

    template <std::size_t W>
    int CostOf(int cell) const {
        for (int k = 0; k <= dearest; ++k) {
            if (Has(layers[static_cast<std::size_t>(k)], cell)) return k;
        }
        return Infinite;
    }

    // The cheapest road from `from` to each cell of `wanted`, counting the cost of both ends,
    // written into `reach` for those cells alone. The cells reached for a total t are those
    // reached for t - 1, the cells of each cost k beside one reached for t - k, and every
    // cell that costs nothing joined to them; it stops once every cell of `wanted` is in, or
    // when `dearest` totals in a row have added nothing, after which none can.
    template <std::size_t W>
    void Walk(int from, const Cells& wanted, std::vector<int>& reach) {
        EachCell<W>(wanted, [&](int cell) { reach[static_cast<std::size_t>(cell)] = Infinite; });
        const int first = CostOf<W>(from);
        if (first >= Infinite) return;
        Cells left = wanted;
        const auto settle = [&](const Cells& fresh, int total) {
            Cells got{};
            for (std::size_t w = 0; w < W; ++w) {
                got[w] = fresh[w] & left[w];
                left[w] &= ~got[w];
            }
            EachCell<W>(got, [&](int cell) { reach[static_cast<std::size_t>(cell)] = total; });
            return Empty<W>(left);
        };
        const auto ring = static_cast<std::size_t>(dearest) + 1;
        Cells origin{};
        Add(origin, from);
        Cells now = Spread<W>(board, origin, origin, layers[0]);
        if (settle(now, first)) return;
        around[static_cast<std::size_t>(first) % ring] = Ways<W>(board, now);
        int still = 0;
        for (int total = first + 1;; ++total) {
            Cells next = now;
            for (int k = 1; k <= dearest && total - k >= first; ++k) {
                const Cells& layer = layers[static_cast<std::size_t>(k)];
                const Cells& beside = around[static_cast<std::size_t>(total - k) % ring];
                for (std::size_t w = 0; w < W; ++w) next[w] |= layer[w] & beside[w];
            }
            Cells fresh{};
            for (std::size_t w = 0; w < W; ++w) fresh[w] = next[w] & ~now[w];
            if (Empty<W>(fresh)) {
                if (++still >= dearest) return;
            } else {
                still = 0;
                next = Spread<W>(board, next, fresh, layers[0]);
                for (std::size_t w = 0; w < W; ++w) fresh[w] = next[w] & ~now[w];
                if (settle(fresh, total)) return;
                now = next;
            }
            around[static_cast<std::size_t>(total) % ring] = Ways<W>(board, now);
        }
    }

    const Board& board;
    // The cells at each cost up to the dearest; then, for the last `dearest` totals of a walk,
    // the cells beside those it reached.
    std::vector<Cells> layers;
    std::vector<Cells> around;
    int dearest = 0;
    std::vector<int> fromExit;
    std::vector<int> fromEntrance;
};

}  // namespace

class SolveTask::Pass {
public:
    virtual ~Pass() = default;
    // True once the search has ended, with `result` filled in.
    virtual bool Advance(std::size_t expansions, SolveResult& result) = 0;
};

namespace {

// What every pass shares: the start, and the test of a complete road.
template <std::size_t Words>
class Goal {
public:
    explicit Goal(const Board& board) : board(board), grid(board.grid) {
        start = StartKey<Words>(board);
        // The ends and the cells every road passes hold road in every complete arrangement:
        // most arrangements fail there, before the road search is asked.
        for (const int cell : {board.entrance, board.exit}) {
            const int slot = board.slotOfCell[static_cast<std::size_t>(cell)];
            if (slot >= 0) required.SetRoad(slot, true);
        }
        for (const int slot : board.mustSlots) required.SetRoad(slot, true);
    }

    // A bound that costs a few instructions: each of those cells still without road needs a
    // swipe of its own, and a swipe brings road to one cell at most.
    int Missing(const Key<Words>& key) const {
        int missing = 0;
        for (std::size_t w = 0; w < Words; ++w) missing += CountBits(required.words[w] & ~key.words[w]);
        return missing;
    }

    // `joined`: the bound said 0, so the road tiles join the ends and the gold already.
    bool Complete(const Key<Words>& key, bool joined = false) {
        // A plain comparison, not Missing: this runs for every arrangement the proof reaches.
        for (std::size_t w = 0; w < Words; ++w) {
            if ((key.words[w] & required.words[w]) != required.words[w]) return false;
        }
        if (!joined && !Joined(board, key)) return false;
        if (board.gapMark != ExtraProperty::Normal) {
            Unpack(board, key, grid);
            return roads.IsComplete(grid, board.goldCount);
        }
        Key<Words> road = key;
        road.SetGap(0);
        Verdict& verdict = verdicts[road.Hash() % verdicts.size()];
        if (verdict.known && verdict.road == road) return verdict.complete;
        Unpack(board, key, grid);
        verdict = {road, roads.IsComplete(grid, board.goldCount), true};
        return verdict.complete;
    }

    // The swipe that takes `from` to `to`, one swipe apart.
    std::size_t SwipeBetween(const Key<Words>& from, const Key<Words>& to) const {
        for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
            if (board.sources[static_cast<std::size_t>(from.Gap())][d] == to.Gap()) return d;
        }
        return 0;
    }

    const Board& board;
    Key<Words> start;

private:
    // The road search's last verdicts by the road tiles alone: where the gap carries no mark,
    // it reads nothing else, and many arrangements differ only in where the gap is among
    // plain tiles.
    struct Verdict {
        Key<Words> road;
        bool complete = false;
        bool known = false;
    };
    static constexpr std::size_t VerdictSlots = 1024;

    Key<Words> required;
    RoadGrid grid;
    RoadSearch roads;
    std::vector<Verdict> verdicts = std::vector<Verdict>(VerdictSlots);
};

enum class PassEnd { Running, Found, Full, Exhausted, Stopped };

// A weighted pass wanders: from each arrangement of its answer, a small breadth-first
// search looks for a later arrangement of the answer closer than the answer goes, and the
// detour between them is cut out. On a long answer that takes some milliseconds, so it goes
// a few arrangements of the answer at a time.
template <std::size_t Words>
class Shortening {
public:
    Shortening(const Board& board, const Key<Words>& start, std::vector<Index2> swipesIn)
        : board(board), swipes(std::move(swipesIn)) {
        path.push_back(start);
        for (const Index2 swipe : swipes) {
            const std::size_t d = SwipeIndex(swipe);
            path.push_back(path.back().Slid(board.sources[static_cast<std::size_t>(path.back().Gap())][d]));
        }
        along.reserve(path.size());
        for (std::size_t j = 0; j < path.size(); ++j) along.push_back({path[j].Hash(), j});
        std::sort(along.begin(), along.end(), Earlier);
        around.reserve(MostAround + 4);
    }

    // True once the answer is as short as it gets; `arrangements` is about how many to look
    // at in this step.
    bool Advance(std::size_t arrangements) {
        std::size_t looked = 0;
        while (i + 1 < path.size()) {
            if (looked >= arrangements) return false;
            looked += CutFrom();
        }
        return true;
    }

    std::vector<Index2> Take() { return std::move(shorter); }

private:
    static constexpr int Reach = 8;
    static constexpr std::size_t MostAround = 12'000;

    struct Step {
        Key<Words> key;
        int parent;
        int swipe;
    };

    // The answer's arrangements by hash, the furthest along first among equal hashes.
    static bool Earlier(const std::pair<std::uint64_t, std::size_t>& a, const std::pair<std::uint64_t, std::size_t>& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    }

    std::size_t Furthest(const Key<Words>& key) const {
        const std::uint64_t hash = key.Hash();
        auto it = std::lower_bound(along.begin(), along.end(), std::pair<std::uint64_t, std::size_t>{hash, path.size()}, Earlier);
        for (; it != along.end() && it->first == hash; ++it) {
            if (path[it->second] == key) return it->second;
        }
        return 0;
    }

    // From the answer's arrangement `i` on: the arrangements looked at.
    std::size_t CutFrom() {
        around.clear();
        around.push_back({path[i], -1, -1});
        std::size_t best = i + 1;
        int bestStep = -1;
        std::size_t layerBegin = 0;
        for (int depth = 1; depth <= Reach && around.size() < MostAround; ++depth) {
            const std::size_t layerEnd = around.size();
            for (std::size_t n = layerBegin; n < layerEnd && around.size() < MostAround; ++n) {
                const Step here = around[n];
                for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
                    const int from = board.sources[static_cast<std::size_t>(here.key.Gap())][d];
                    if (from < 0 || (here.swipe >= 0 && d == Reverse(static_cast<std::size_t>(here.swipe)))) continue;
                    around.push_back({here.key.Slid(from), static_cast<int>(n), static_cast<int>(d)});
                    const std::size_t j = Furthest(around.back().key);
                    if (j > i + static_cast<std::size_t>(depth) && j > best) {
                        best = j;
                        bestStep = static_cast<int>(around.size() - 1);
                    }
                }
            }
            layerBegin = layerEnd;
        }
        if (bestStep < 0) {
            shorter.push_back(swipes[i]);
            ++i;
            return around.size();
        }
        const std::size_t before = shorter.size();
        for (int n = bestStep; around[static_cast<std::size_t>(n)].parent >= 0; n = around[static_cast<std::size_t>(n)].parent) {
            shorter.push_back(SwipeOrder[static_cast<std::size_t>(around[static_cast<std::size_t>(n)].swipe)]);
        }
        std::reverse(shorter.begin() + static_cast<std::ptrdiff_t>(before), shorter.end());
        i = best;
        return around.size();
    }

    const Board& board;
    std::vector<Index2> swipes;
    std::vector<Key<Words>> path;
    std::vector<std::pair<std::uint64_t, std::size_t>> along;
    std::vector<Step> around;
    std::vector<Index2> shorter;
    std::size_t i = 0;
};

// Breadth first from the start, for the proof. Arrangements are kept in the order they are
// reached, so each depth is a stretch of the list and nothing more than the key is stored: the
// way back from a complete arrangement is found by looking for a neighbour one depth up.
template <std::size_t Words>
class Breadth {
public:
    // The cap stays below the largest index a table slot can hold; the all-ones slot is empty.
    Breadth(Goal<Words>& goal, std::size_t cap, int depthLimit)
        : goal(goal), cap(std::min<std::size_t>(cap, IndexMask - 1)), depthLimit(depthLimit) {
        // Allocated, not touched: the pages come in only as the tables fill.
        keys.Start(this->cap);
        const std::size_t last = this->cap * 4 / 3 + 2;
        table.reset(new std::uint32_t[std::max(last, FirstSize)]);
        size = FirstSize;
        std::fill(table.get(), table.get() + size, Absent);
        Insert(goal.start, goal.start.Hash());
        layerEnds.push_back(1);
    }

    // Found: `swipes` holds a fewest answer. Exhausted: no arrangement within the depth limit
    // completes the road (or none at all, when Unbounded() says so).
    PassEnd Advance(std::size_t expansions, std::vector<Index2>& swipes) {
        if (depthLimit < 1) return PassEnd::Exhausted;
        for (std::size_t done = 0; done < expansions; ++done) {
            if (next == layerEnds.back()) {
                if (keys.size() == layerEnds.back()) {
                    // Nothing left to expand: every arrangement was seen, unless some were
                    // passed over for the limit.
                    unbounded = !pruned;
                    return PassEnd::Exhausted;
                }
                layerEnds.push_back(keys.size());
                // Every arrangement up to the depth just reached was seen, and none completes.
                cleared = static_cast<int>(layerEnds.size()) - 1;
                // The next depth to expand would only reach arrangements past the limit.
                if (static_cast<int>(layerEnds.size()) - 1 >= depthLimit) return PassEnd::Exhausted;
            }
            const Key<Words> key = keys[next++];
            const int gap = key.Gap();
            // The children's table slots are fetched together, so that their cache misses
            // overlap instead of following one another.
            std::array<Key<Words>, 4> children;
            std::array<std::uint64_t, 4> hashes{};
            std::array<std::size_t, 4> homes{};
            std::size_t count = 0;
            for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
                const int from = goal.board.sources[static_cast<std::size_t>(gap)][d];
                if (from < 0) continue;
                children[count] = key.Slid(from);
                hashes[count] = children[count].Hash();
                homes[count] = Home(hashes[count], size);
                __builtin_prefetch(&table[homes[count]]);
                ++count;
            }
            const int depth = static_cast<int>(layerEnds.size());
            // A child kept may move the table to a larger one, and the homes fetched for its
            // siblings then point into the wrong table.
            const std::size_t homesFor = size;
            for (std::size_t c = 0; c < count; ++c) {
                const Key<Words>& child = children[c];
                // A child that cannot be completed within the limit is not worth keeping, and
                // the children at the limit itself are only looked at: none of them is expanded.
                const int missing = goal.Missing(child);
                if (depth + missing > depthLimit) {
                    pruned = true;
                    continue;
                }
                if (depth == depthLimit) {
                    pruned = true;
                    if (missing == 0 && goal.Complete(child)) {
                        WayBack(key, swipes);
                        swipes.push_back(SwipeOrder[goal.SwipeBetween(key, child)]);
                        return PassEnd::Found;
                    }
                    continue;
                }
                if (Find(child, hashes[c], homesFor == size ? homes[c] : Home(hashes[c], size)) != Absent) continue;
                if (keys.size() >= cap) return PassEnd::Full;
                Insert(child, hashes[c]);
                if (missing == 0 && goal.Complete(child)) {
                    WayBack(child, swipes);
                    return PassEnd::Found;
                }
            }
        }
        return PassEnd::Running;
    }

    std::size_t States() const { return keys.size(); }
    // The depth up to which every arrangement was seen and found incomplete.
    int Cleared() const { return cleared; }
    // Every arrangement reachable from the start was seen.
    bool Unbounded() const { return unbounded; }

private:
    static constexpr std::uint32_t Absent = std::numeric_limits<std::uint32_t>::max();

    int DepthOf(std::uint32_t index) const {
        return static_cast<int>(std::upper_bound(layerEnds.begin(), layerEnds.end(), static_cast<std::size_t>(index)) -
                                layerEnds.begin());
    }

    void WayBack(Key<Words> key, std::vector<Index2>& swipes) {
        swipes.clear();
        for (int depth = DepthOf(Find(key)); depth > 0; --depth) {
            for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
                const int from = goal.board.sources[static_cast<std::size_t>(key.Gap())][d];
                if (from < 0) continue;
                const Key<Words> before = key.Slid(from);
                const std::uint32_t index = Find(before);
                if (index == Absent || DepthOf(index) != depth - 1) continue;
                swipes.push_back(SwipeOrder[goal.SwipeBetween(before, key)]);
                key = before;
                break;
            }
        }
        std::reverse(swipes.begin(), swipes.end());
    }

    // The arrangements kept, in the order they were reached, in one block allocated for the
    // cap. The stretch just beyond the ones kept lends its pages to a copy of the table while
    // the table grows; the arrangements take those pages over later anyway.
    struct Kept {
        std::unique_ptr<std::uint64_t[]> words;
        std::size_t count = 0;
        std::size_t most = 0;

        void Start(std::size_t cap) {
            words.reset(new std::uint64_t[cap * Words]);
            most = cap * Words;
        }
        std::size_t size() const { return count; }
        Key<Words> operator[](std::size_t n) const {
            Key<Words> key;
            std::copy_n(&words[n * Words], Words, key.words.begin());
            return key;
        }
        void push_back(const Key<Words>& key) { std::copy_n(key.words.begin(), Words, &words[count++ * Words]); }
        // The words that the first `n` arrangements fill.
        std::size_t WordsFor(std::size_t n) const { return n * Words; }
    };

    std::uint32_t Find(const Key<Words>& key) const {
        const std::uint64_t hash = key.Hash();
        return Find(key, hash, Home(hash, size));
    }

    // A table slot holds the arrangement's index and, above it, a few bits of its hash, so
    // that a probe past other arrangements seldom has to read their keys.
    static constexpr int IndexBits = 22;
    static constexpr std::uint32_t IndexMask = (std::uint32_t{1} << IndexBits) - 1;
    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash) >> IndexBits << IndexBits; }

    // Open addressing over indices into `keys`, at most three quarters full, its size any
    // whole number (the hash is scaled to it), so that the last growth meets the cap.
    static std::size_t Home(std::uint64_t hash, std::size_t slots) {
        return static_cast<std::size_t>(((hash >> 32) * static_cast<std::uint64_t>(slots)) >> 32);
    }
    static std::size_t After(std::size_t at, std::size_t slots) { return at + 1 == slots ? 0 : at + 1; }

    std::uint32_t Find(const Key<Words>& key, std::uint64_t hash, std::size_t home) const {
        if (growth == Growth::Clearing) [[unlikely]] return FindInOld(key, hash);
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = home;; at = After(at, size)) {
            const std::uint32_t slot = table[at];
            if (slot == Absent) break;
            if ((slot & ~IndexMask) == tag && keys[slot & IndexMask] == key) return slot & IndexMask;
        }
        if (growth != Growth::Moving) [[likely]] return Absent;
        return FindInOld(key, hash);
    }

    [[gnu::noinline]] std::uint32_t FindInOld(const Key<Words>& key, std::uint64_t hash) const {
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = Home(hash, oldSize);; at = After(at, oldSize)) {
            const std::uint32_t slot = OldSlot(at);
            if (slot == Absent) return Absent;
            if ((slot & ~IndexMask) == tag && keys[slot & IndexMask] == key) return slot & IndexMask;
        }
    }

    // The table as it was when it began to grow: its first `inKeys` slots two to a word of the
    // arrangements' block from `oldBase` on, the rest, if the block has no room left, apart.
    std::uint32_t OldSlot(std::size_t at) const {
        if (at >= inKeys) return spill[at - inKeys];
        return static_cast<std::uint32_t>(keys.words[oldBase + at / 2] >> (at % 2 * 32));
    }
    void SetOldSlot(std::size_t at, std::uint32_t slot) {
        if (at >= inKeys) {
            spill[at - inKeys] = slot;
            return;
        }
        std::uint64_t& word = keys.words[oldBase + at / 2];
        const int shift = static_cast<int>(at % 2 * 32);
        word = (word & ~(std::uint64_t{0xFFFFFFFF} << shift)) | (std::uint64_t{slot} << shift);
    }

    void Insert(const Key<Words>& key, std::uint64_t hash) {
        const auto index = static_cast<std::uint32_t>(keys.size());
        if (growth != Growth::None) [[unlikely]] {
            GrowOn();
            // Never met: the table is done growing long before the arrangements come near
            // the stretch it borrowed. Should they ever, the growth ends at once.
            while (growth != Growth::None && keys.WordsFor(keys.size() + 1) > oldBase) GrowOn();
        }
        if (growth == Growth::None && (keys.size() + 1) * 4 > size * 3) [[unlikely]] Begin();
        if (growth == Growth::Clearing) {
            std::size_t at = Home(hash, oldSize);
            while (OldSlot(at) != Absent) at = After(at, oldSize);
            SetOldSlot(at, Tag(hash) | index);
        } else {
            const std::size_t at = Place(index, hash);
            if (growth == Growth::Copying && at < copied) SetOldSlot(at, table[at]);
        }
        keys.push_back(key);
    }

    std::size_t Place(std::uint32_t index, std::uint64_t hash) {
        std::size_t at = Home(hash, size);
        while (table[at] != Absent) at = After(at, size);
        table[at] = Tag(hash) | index;
        return at;
    }

    // Growth never rebuilds the table in one go, which on the largest searches took tens of
    // milliseconds. Each arrangement kept takes one step of it: the table is copied a stretch
    // at a time into the arrangements' block past the ones kept, the copy serves while the table is
    // cleared to its new size a stretch at a time, and then a few arrangements at a time move
    // back, while a lookup that misses in the new table looks in the copy. The table goes a
    // little past three quarters full meanwhile, and the growth ends well before the next.
    static constexpr std::size_t FirstSize = 1 << 12;
    static constexpr std::size_t CopiedAtOnce = 512;
    static constexpr std::size_t ClearedAtOnce = 512;
    static constexpr std::size_t MovedAtOnce = 64;

    enum class Growth { None, Copying, Clearing, Moving };

    void Begin() {
        const std::size_t last = cap * 4 / 3 + 2;
        if (size >= last) return;
        grown = std::min(size * 2, last);
        // A table that would lack room for its own copy when it grows in turn goes straight to
        // the last size.
        if (grown < last && keys.WordsFor(grown * 3 / 4 + grown / 8) + (grown + 1) / 2 > keys.most) grown = last;
        oldSize = size;
        // Room for the arrangements kept while the table grows, with some to spare.
        oldBase = std::min(keys.most, keys.WordsFor(keys.size() + oldSize / 8));
        inKeys = std::min(oldSize, (keys.most - oldBase) * 2);
        // Only a first table larger than its cap calls for can lack room.
        if (inKeys < oldSize) spill.reset(new std::uint32_t[oldSize - inKeys]);
        copied = 0;
        growth = Growth::Copying;
    }

    [[gnu::noinline]] void GrowOn() {
        switch (growth) {
            case Growth::None:
                return;
            case Growth::Copying: {
                // Two slots a word, written whole: a word read before it is written would
                // take its page twice.
                const std::size_t end = std::min(std::min(oldSize, inKeys), copied + CopiedAtOnce);
                for (; copied + 1 < end; copied += 2) {
                    keys.words[oldBase + copied / 2] = table[copied] | std::uint64_t{table[copied + 1]} << 32;
                }
                if (copied < end) keys.words[oldBase + copied++ / 2] = table[end - 1];
                if (copied == inKeys) {
                    for (; copied < oldSize; ++copied) spill[copied - inKeys] = table[copied];
                }
                if (copied == oldSize) {
                    growth = Growth::Clearing;
                    clearedSlots = 0;
                }
                return;
            }
            case Growth::Clearing: {
                const std::size_t end = std::min(grown, clearedSlots + ClearedAtOnce);
                std::fill(table.get() + clearedSlots, table.get() + end, Absent);
                clearedSlots = end;
                if (clearedSlots == grown) {
                    size = grown;
                    moved = 0;
                    toMove = keys.size();
                    growth = Growth::Moving;
                }
                return;
            }
            case Growth::Moving: {
                const std::size_t end = std::min(toMove, moved + MovedAtOnce);
                for (; moved < end; ++moved) Place(static_cast<std::uint32_t>(moved), keys[moved].Hash());
                if (moved == toMove) {
                    growth = Growth::None;
                    spill.reset();
                }
                return;
            }
        }
    }

    Goal<Words>& goal;
    std::size_t cap;
    int depthLimit;
    Kept keys;
    // Allocated for the last size; the first `size` slots are in use.
    std::unique_ptr<std::uint32_t[]> table;
    std::size_t size = 0;
    Growth growth = Growth::None;
    // While the table grows: the size it grows to, the size it had and where its copy is,
    // how far the copy, the clearing and the moving back have come.
    std::size_t grown = 0;
    std::size_t oldSize = 0;
    std::size_t oldBase = 0;
    std::size_t inKeys = 0;
    std::unique_ptr<std::uint32_t[]> spill;
    std::size_t copied = 0;
    std::size_t clearedSlots = 0;
    std::size_t moved = 0;
    std::size_t toMove = 0;
    std::vector<std::size_t> layerEnds;
    std::size_t next = 0;
    bool unbounded = false;
    bool pruned = false;
    int cleared = 0;
};

// Best first over arrangements by swipes made plus `weight` times the bound: quick to find a
// road, not the shortest. An arrangement reached again more cheaply goes back on the queue.
template <std::size_t Words>
class Weighted {
public:
    Weighted(Goal<Words>& goal, Bound& bound, std::size_t cap, int weight)
        : goal(goal), bound(bound), cap(cap), weight(weight) {
        tableSize = 1 << 12;
        table.reset(new Slot[tableSize]);
        std::fill(table.get(), table.get() + tableSize, Slot{Free, 0});
        mask = tableSize - 1;
        Insert(goal.start, NoParent, 0, 0);
    }

    PassEnd Advance(std::size_t expansions, std::vector<Index2>& swipes) {
        if (shortening) {
            // An arrangement looked at there costs about what an expansion does here.
            if (!shortening->Advance(expansions)) return PassEnd::Running;
            swipes = shortening->Take();
            shortening.reset();
            return PassEnd::Found;
        }
        for (std::size_t done = 0; done < expansions; ++done) {
            while (lowest < open.size() && open[lowest].empty()) ++lowest;
            if (lowest >= open.size()) return PassEnd::Exhausted;
            const std::uint32_t index = open[lowest].back();
            open[lowest].pop_back();
            const Node node = nodes[index];
            if (Priority(node.g, node.h) != lowest) continue;
            if (node.h == 0 && goal.Complete(node.key, true)) {
                swipes.clear();
                for (std::uint32_t n = index; nodes[n].parent != NoParent; n = nodes[n].parent) {
                    swipes.push_back(SwipeOrder[nodes[n].swipe]);
                }
                std::reverse(swipes.begin(), swipes.end());
                shortening.emplace(goal.board, goal.start, std::move(swipes));
                return PassEnd::Running;
            }
            if (node.g == std::numeric_limits<std::uint16_t>::max()) continue;
            const int gap = node.key.Gap();
            const std::size_t back = node.parent == NoParent ? SwipeOrder.size() : Reverse(node.swipe);
            for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
                const int from = goal.board.sources[static_cast<std::size_t>(gap)][d];
                if (from < 0 || d == back) continue;
                // A plain tile sliding leaves the road tiles where they were, and the bound
                // reads nothing else.
                const int h = node.key.Road(from) ? Unknown : node.h;
                if (!Insert(node.key.Slid(from), index, static_cast<std::uint8_t>(d), static_cast<std::uint16_t>(node.g + 1), h)) {
                    return PassEnd::Full;
                }
            }
        }
        return PassEnd::Running;
    }

    std::size_t States() const { return nodes.size(); }

private:
    static constexpr std::uint32_t NoParent = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t Free = std::numeric_limits<std::uint32_t>::max();
    // The queue has a bucket for each priority; past the last, the order among arrangements
    // no longer matters for an answer, only for its length.
    static constexpr int MostPriority = 1 << 16;
    static constexpr int Unknown = -2;

    struct Node {
        Key<Words> key;
        std::uint32_t parent;
        std::uint16_t g;
        std::uint16_t h;
        std::uint8_t swipe;
    };

    struct Slot {
        std::uint32_t node;
        std::uint32_t tag;
    };

    std::size_t Priority(int g, int h) const { return static_cast<std::size_t>(std::min(g + weight * h, MostPriority)); }

    // False when the table is full and `key` is new to it.
    // `known`: the bound of `key`, as far as the nodes keep it, or Unknown.
    bool Insert(const Key<Words>& key, std::uint32_t parent, std::uint8_t swipe, std::uint16_t g, int known = Unknown) {
        if (growth != Growth::None) [[unlikely]] {
            GrowOn();
        } else if (nodes.size() < cap && (nodes.size() + 1) * 2 > tableSize) [[unlikely]] {
            Begin();
        }
        const std::uint64_t hash = key.Hash();
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        Slot* free = nullptr;
        std::uint32_t found = Free;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = table[at];
            if (slot.node == Free) {
                free = &slot;
                break;
            }
            if (slot.tag == tag && nodes[slot.node].key == key) {
                found = slot.node;
                break;
            }
        }
        if (found == Free && growth == Growth::Moving) found = FindInOld(key, hash);
        if (found == Free) {
            if (nodes.size() >= cap) return false;
            const int h = known == Unknown ? bound.Of(key) : known;
            if (h < 0) return true;
            *free = {static_cast<std::uint32_t>(nodes.size()), tag};
            nodes.push_back({key, parent, g, static_cast<std::uint16_t>(std::min(h, 0xFFFF)), swipe});
            Queue(static_cast<std::uint32_t>(nodes.size() - 1));
            return true;
        }
        Node& kept = nodes[found];
        if (g < kept.g) {
            kept.g = g;
            kept.parent = parent;
            kept.swipe = swipe;
            Queue(found);
        }
        return true;
    }

    [[gnu::noinline]] std::uint32_t FindInOld(const Key<Words>& key, std::uint64_t hash) const {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t oldMask = oldSize - 1;
        for (std::size_t at = hash & oldMask;; at = (at + 1) & oldMask) {
            const Slot slot = old[at];
            if (slot.node == Free) return Free;
            if (slot.tag == tag && nodes[slot.node].key == key) return slot.node;
        }
    }

    // As the proof's table does, this one grows a step with each arrangement looked up
    // rather than in one go: its successor is cleared a stretch at a time, then takes over
    // while the nodes move to it a few at a time, and a lookup that misses in it looks in
    // the table it replaced.
    static constexpr std::size_t ClearedAtOnce = 512;
    static constexpr std::size_t MovedAtOnce = 64;

    enum class Growth { None, Clearing, Moving };

    void Begin() {
        // Not cleared here: the table is cleared a stretch at a time.
        freshSize = tableSize * 2;
        fresh.reset(new Slot[freshSize]);
        cleared = 0;
        growth = Growth::Clearing;
    }

    [[gnu::noinline]] void GrowOn() {
        if (growth == Growth::Clearing) {
            const std::size_t end = std::min(freshSize, cleared + ClearedAtOnce);
            std::fill(fresh.get() + cleared, fresh.get() + end, Slot{Free, 0});
            cleared = end;
            if (cleared < freshSize) return;
            old = std::move(table);
            oldSize = tableSize;
            table = std::move(fresh);
            tableSize = freshSize;
            mask = tableSize - 1;
            moved = 0;
            toMove = nodes.size();
            growth = Growth::Moving;
            return;
        }
        const std::size_t end = std::min(toMove, moved + MovedAtOnce);
        for (; moved < end; ++moved) {
            const std::uint64_t hash = nodes[moved].key.Hash();
            std::size_t at = hash & mask;
            while (table[at].node != Free) at = (at + 1) & mask;
            table[at] = {static_cast<std::uint32_t>(moved), static_cast<std::uint32_t>(hash >> 32)};
        }
        if (moved == toMove) {
            growth = Growth::None;
            old.reset();
        }
    }

    void Queue(std::uint32_t index) {
        const std::size_t f = Priority(nodes[index].g, nodes[index].h);
        if (f >= open.size()) open.resize(f + 1);
        open[f].push_back(index);
        lowest = std::min(lowest, f);
    }

    Goal<Words>& goal;
    Bound& bound;
    std::size_t cap;
    int weight;
    std::optional<Shortening<Words>> shortening;
    std::vector<Node> nodes;
    std::unique_ptr<Slot[]> table;
    std::size_t tableSize = 0;
    std::size_t mask = 0;
    Growth growth = Growth::None;
    // While the table grows: its successor, cleared up to `cleared`, and then the table it
    // replaced, which alone still holds the nodes from `moved` to `toMove`.
    std::unique_ptr<Slot[]> fresh;
    std::size_t freshSize = 0;
    std::size_t cleared = 0;
    std::unique_ptr<Slot[]> old;
    std::size_t oldSize = 0;
    std::size_t moved = 0;
    std::size_t toMove = 0;
    std::vector<std::vector<std::uint32_t>> open;
    std::size_t lowest = 0;
};

// How one search runs: a quick weighted pass for some answer, then the proof, breadth first
// up to one swipe short of that answer, so that a proof which runs out of room still leaves an
// answer, and one that gets there without a road proves the quick answer the fewest. Where
// neither tells, heavier weights look for any road at all.
template <std::size_t Words>
class Plan final : public SolveTask::Pass {
public:
    Plan(Board boardIn, const SolveLimits& limits) : board(std::move(boardIn)), bound(board), goal(board), limits(limits) {}

    bool Advance(std::size_t expansions, SolveResult& result) override {
        if (limits.stop && limits.stop->load(std::memory_order_relaxed)) return End(result, SolveResult::Outcome::Stopped);
        switch (stage) {
            case Stage::Start: {
                const int h = bound.Of(goal.start);
                if (h < 0) return End(result, SolveResult::Outcome::Unsolvable, 1);
                atLeast = h;
                if (h == 0 && goal.Complete(goal.start, true)) {
                    result.proven = true;
                    return End(result, SolveResult::Outcome::Solved, 1);
                }
                if (limits.proveOnly) {
                    StartProof();
                } else {
                    stage = Stage::Quick;
                    weighted.emplace(goal, bound, std::min(QuickStates, limits.maxStates), QuickWeight);
                }
                return false;
            }
            case Stage::Quick: {
                const PassEnd end = weighted->Advance(expansions, found);
                if (end == PassEnd::Running) return false;
                states += weighted->States();
                weighted.reset();
                if (end != PassEnd::Found) found.clear();
                quick = end == PassEnd::Found;
                StartProof();
                return false;
            }
            case Stage::Proof: {
                std::vector<Index2> shortest;
                const PassEnd end = breadth->Advance(expansions, shortest);
                if (end == PassEnd::Running) return false;
                states += breadth->States();
                const bool unbounded = breadth->Unbounded();
                atLeast = std::max(atLeast, breadth->Cleared() + 1);
                breadth.reset();
                if (end == PassEnd::Found) {
                    result.proven = true;
                    result.swipes = std::move(shortest);
                    return End(result, SolveResult::Outcome::Solved);
                }
                if (end == PassEnd::Exhausted) {
                    if (!quick || unbounded) return End(result, SolveResult::Outcome::Unsolvable);
                    result.proven = true;
                    result.swipes = std::move(found);
                    return End(result, SolveResult::Outcome::Solved);
                }
                if (quick) {
                    result.swipes = std::move(found);
                    return End(result, SolveResult::Outcome::Solved);
                }
                if (limits.proveOnly) return End(result, SolveResult::Outcome::GaveUp);
                return NextFallback(result);
            }
            case Stage::Fallback: {
                const PassEnd end = weighted->Advance(expansions, found);
                if (end == PassEnd::Running) return false;
                states += weighted->States();
                weighted.reset();
                if (end == PassEnd::Found) {
                    result.swipes = std::move(found);
                    return End(result, SolveResult::Outcome::Solved);
                }
                return NextFallback(result);
            }
        }
        return false;
    }

private:
    enum class Stage { Start, Quick, Proof, Fallback };

    // The quick pass: a few tens of milliseconds of searching on the largest shipped levels.
    static constexpr std::size_t QuickStates = 40'000;
    static constexpr int QuickWeight = 8;
    // Deeper than any search goes, and far enough from the largest int to add to.
    static constexpr int NoLimit = 1 << 30;
    static constexpr std::array<int, 2> FallbackWeights = {32, 128};
    // What a kept arrangement costs in the proof's tables: its key and a third again of a table
    // slot. Written out rather than taken from sizeof so that every build caps at one count.
    static constexpr std::size_t ProofBytesPerState = 8 * Words + 6;
    static constexpr std::size_t FallbackBytesPerState = 8 * Words + 12 + 16 + 4;
    static constexpr std::size_t MostProofBytes = 56u << 20;
    static constexpr std::size_t MostFallbackBytes = 40u << 20;

    void StartProof() {
        stage = Stage::Proof;
        const int limit = quick ? static_cast<int>(found.size()) - 1 : NoLimit;
        breadth.emplace(goal, Capped(MostProofBytes / ProofBytesPerState), limit);
    }

    bool NextFallback(SolveResult& result) {
        if (fallback >= FallbackWeights.size()) return End(result, SolveResult::Outcome::GaveUp);
        stage = Stage::Fallback;
        // The caller's cap is the proof's: the search for any answer keeps only to its memory.
        weighted.emplace(goal, bound, MostFallbackBytes / FallbackBytesPerState, FallbackWeights[fallback++]);
        return false;
    }

    std::size_t Capped(std::size_t most) const {
        return std::clamp<std::size_t>(std::min(limits.maxStates, most), 1, std::numeric_limits<std::uint32_t>::max() / 4);
    }

    bool End(SolveResult& result, SolveResult::Outcome outcome, std::size_t extra = 0) {
        if (weighted) states += weighted->States();
        if (breadth) states += breadth->States();
        weighted.reset();
        breadth.reset();
        result.outcome = outcome;
        result.states = states + extra;
        if (outcome != SolveResult::Outcome::Solved) {
            result.swipes.clear();
            result.proven = false;
        }
        result.atLeast = result.proven ? static_cast<int>(result.swipes.size()) : atLeast;
        return true;
    }

    Board board;
    Bound bound;
    Goal<Words> goal;
    SolveLimits limits;
    Stage stage = Stage::Start;
    std::optional<Weighted<Words>> weighted;
    std::optional<Breadth<Words>> breadth;
    std::vector<Index2> found;
    bool quick = false;
    std::size_t fallback = 0;
    std::size_t states = 0;
    int atLeast = 0;
};

}  // namespace

SolveTask::SolveTask(const RoadGrid& arrangement, const SolveLimits& limits) {
    const Index2 size = arrangement.size;
    if (!Rulebook::IsSideInRange(size.x) || !Rulebook::IsSideInRange(size.y) ||
        !arrangement.Inside(arrangement.gap) || arrangement.TypeAt(arrangement.gap) != CellType::Empty ||
        !arrangement.Inside(arrangement.start) || !arrangement.Inside(arrangement.finish)) {
        done = true;
        return;
    }
    Board board = MakeBoard(arrangement);
    const std::size_t bits = board.slots.size() + 8;
    if (bits <= 64) {
        pass = std::make_unique<Plan<1>>(std::move(board), limits);
    } else if (bits <= 128) {
        pass = std::make_unique<Plan<2>>(std::move(board), limits);
    } else if (bits <= 192) {
        pass = std::make_unique<Plan<3>>(std::move(board), limits);
    } else {
        pass = std::make_unique<Plan<5>>(std::move(board), limits);
    }
}

SolveTask::~SolveTask() = default;

bool SolveTask::Advance(std::size_t expansions) {
    if (done) return true;
    if (pass->Advance(expansions, result)) {
        done = true;
        pass.reset();
    }
    return done;
}

bool SolveTask::Done() const { return done; }

const SolveResult& SolveTask::Result() const { return result; }

SolveResult LevelSolver::Solve(const Level& level, std::size_t maxStates) {
    SolveLimits limits;
    limits.maxStates = maxStates;
    return Solve(level, limits);
}

SolveResult LevelSolver::Solve(const RoadGrid& arrangement, std::size_t maxStates) {
    SolveLimits limits;
    limits.maxStates = maxStates;
    return Solve(arrangement, limits);
}

SolveResult LevelSolver::Solve(const Level& level, const SolveLimits& limits) {
    if (!Rulebook::IsPlayable(level)) return {};
    return Solve(RoadGrid::FromLevel(level), limits);
}

SolveResult LevelSolver::Solve(const RoadGrid& arrangement, const SolveLimits& limits) {
    SolveTask task(arrangement, limits);
    // Small steps, so that a raised stop flag is seen within a millisecond or so.
    while (!task.Advance(4096)) {
    }
    return task.Result();
}

int LevelSolver::LowerBound(const RoadGrid& arrangement) {
    if (!arrangement.Inside(arrangement.gap) || !arrangement.Inside(arrangement.start) || !arrangement.Inside(arrangement.finish)) {
        return -1;
    }
    const Board board = MakeBoard(arrangement, false);
    Bound bound(board);
    return bound.Of(StartKey<5>(board));
}

std::optional<RoadGrid> LevelSolver::Replay(const RoadGrid& start, const std::vector<Index2>& swipes) {
    if (!Rulebook::IsSideInRange(start.size.x) || !Rulebook::IsSideInRange(start.size.y) || !start.Inside(start.gap) ||
        start.TypeAt(start.gap) != CellType::Empty) {
        return std::nullopt;
    }
    const Board board = MakeBoard(start);
    Key<5> key = StartKey<5>(board);
    for (const Index2 swipe : swipes) {
        const std::size_t d = SwipeIndex(swipe);
        if (d >= SwipeOrder.size()) return std::nullopt;
        const int from = board.sources[static_cast<std::size_t>(key.Gap())][d];
        if (from < 0) return std::nullopt;
        key = key.Slid(from);
    }
    RoadGrid grid = board.grid;
    Unpack(board, key, grid);
    return grid;
}

std::string_view LevelSolver::DirectionName(Index2 direction) {
    if (direction == Index2::left) return "left";
    if (direction == Index2::right) return "right";
    if (direction == Index2::up) return "up";
    if (direction == Index2::down) return "down";
    return {};
}

}  // namespace railslide
