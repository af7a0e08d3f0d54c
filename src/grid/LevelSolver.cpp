#include "grid/LevelSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"

namespace railslide {

namespace {

// The order in which every arrangement's swipes are tried, so that among several shortest
// answers the same one always comes out.
constexpr std::array<Index2, 4> SwipeOrder = {Index2::right, Index2::left, Index2::up, Index2::down};

// The level reduced to what can change. A slot is a cell that holds the gap or a tile that may
// slide; every other cell keeps its tile and mark for good. The tiles in slots carry no mark,
// so the only mark that travels is the gap's own, and it is wherever the gap is.
struct Board {
    RoadGrid grid;
    int goldCount = 0;
    ExtraProperty gapMark = ExtraProperty::Normal;
    std::vector<Index2> slots;
    // For each slot as the gap and each swipe of SwipeOrder, the slot whose tile slides in, or -1.
    std::vector<std::array<int, 4>> sources;
    int startGap = 0;
    std::vector<bool> startRoad;
};

Board MakeBoard(const RoadGrid& grid) {
    Board board;
    board.grid = grid;
    board.goldCount = board.grid.GoldCount();
    board.gapMark = board.grid.extras[board.grid.gap.x][board.grid.gap.y];
    std::array<std::array<int, Rulebook::MaxSide>, Rulebook::MaxSide> slotOf{};
    for (int x = 0; x < grid.size.x; ++x) {
        for (int y = 0; y < grid.size.y; ++y) {
            const CellType type = board.grid.types[x][y];
            slotOf[x][y] = -1;
            if (type != CellType::Empty && !Rulebook::MaySlide(type, board.grid.extras[x][y])) continue;
            slotOf[x][y] = static_cast<int>(board.slots.size());
            if (type == CellType::Empty) board.startGap = slotOf[x][y];
            board.slots.emplace_back(x, y);
            board.startRoad.push_back(type == CellType::Rails);
        }
    }
    for (const Index2 gap : board.slots) {
        std::array<int, 4> from{-1, -1, -1, -1};
        for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
            const Index2 m = gap - SwipeOrder[d];
            if (board.grid.Inside(m)) from[d] = slotOf[m.x][m.y];
        }
        board.sources.push_back(from);
    }
    return board;
}

// Right and left, up and down sit side by side in SwipeOrder.
constexpr std::size_t Reverse(std::size_t swipe) { return swipe ^ 1; }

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
        for (std::size_t i = 0; i < Words; ++i) {
            if (a.words[i] != b.words[i]) return false;
        }
        return true;
    }
};

template <std::size_t Words>
class Search {
public:
    explicit Search(const Board& board) : board(board), grid(board.grid) {}

    SolveResult Run(std::size_t maxStates) {
        SolveResult result;
        Key<Words> start;
        start.SetGap(board.startGap);
        for (std::size_t s = 0; s < board.slots.size(); ++s) start.SetRoad(static_cast<int>(s), board.startRoad[s]);
        nodes.reserve(std::min<std::size_t>(maxStates, 1 << 16));
        Grow(1 << 12);
        Insert(start, NoParent, 0);

        Fill(start);
        if (roads.IsComplete(grid, board.goldCount)) return Finish(result, SolveResult::Outcome::Solved, 0);
        if (nodes.size() >= maxStates) return Finish(result, SolveResult::Outcome::GaveUp, NoParent);

        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Key<Words> key = nodes[i].key;
            Fill(key);
            const int gap = key.Gap();
            const Index2 gapCell = board.slots[gap];
            const std::size_t back = i == 0 ? SwipeOrder.size() : Reverse(nodes[i].swipe);
            for (std::size_t d = 0; d < SwipeOrder.size(); ++d) {
                const int from = board.sources[gap][d];
                if (from < 0 || d == back) continue;
                const bool road = key.Road(from);
                Key<Words> next = key;
                next.SetRoad(gap, road);
                next.SetRoad(from, false);
                next.SetGap(from);
                if (!Insert(next, static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(d))) continue;

                // Only the two cells of the slide differ from the arrangement filled in.
                const Index2 fromCell = board.slots[from];
                Place(gapCell, road ? CellType::Rails : CellType::Movable, ExtraProperty::Normal);
                Place(fromCell, CellType::Empty, board.gapMark);
                const bool complete = roads.IsComplete(grid, board.goldCount);
                Place(gapCell, CellType::Empty, board.gapMark);
                Place(fromCell, road ? CellType::Rails : CellType::Movable, ExtraProperty::Normal);
                const auto last = static_cast<std::uint32_t>(nodes.size() - 1);
                if (complete) return Finish(result, SolveResult::Outcome::Solved, last);
                if (nodes.size() >= maxStates) return Finish(result, SolveResult::Outcome::GaveUp, NoParent);
            }
        }
        return Finish(result, SolveResult::Outcome::Unsolvable, NoParent);
    }

private:
    static constexpr std::uint32_t NoParent = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t Free = std::numeric_limits<std::uint32_t>::max();

    struct Node {
        Key<Words> key;
        std::uint32_t parent;
        std::uint8_t swipe;
    };

    SolveResult& Finish(SolveResult& result, SolveResult::Outcome outcome, std::uint32_t goal) {
        result.outcome = outcome;
        result.proven = outcome == SolveResult::Outcome::Solved;
        result.states = nodes.size();
        if (outcome == SolveResult::Outcome::Solved) {
            for (std::uint32_t n = goal; n != 0 && n != NoParent; n = nodes[n].parent) {
                result.swipes.push_back(SwipeOrder[nodes[n].swipe]);
            }
            std::reverse(result.swipes.begin(), result.swipes.end());
        }
        return result;
    }

    void Place(Index2 cell, CellType type, ExtraProperty mark) {
        grid.types[cell.x][cell.y] = type;
        grid.extras[cell.x][cell.y] = mark;
    }

    void Fill(const Key<Words>& key) {
        const int gap = key.Gap();
        for (std::size_t s = 0; s < board.slots.size(); ++s) {
            const int slot = static_cast<int>(s);
            if (slot == gap) {
                Place(board.slots[s], CellType::Empty, board.gapMark);
            } else {
                Place(board.slots[s], key.Road(slot) ? CellType::Rails : CellType::Movable, ExtraProperty::Normal);
            }
        }
    }

    // Open addressing over indices into `nodes`, kept at most half full. Each slot also keeps
    // the top of its key's hash, so that a probe seldom has to reach into `nodes` for a key that
    // is not there.
    struct Slot {
        std::uint32_t node;
        std::uint32_t tag;
    };

    bool Insert(const Key<Words>& key, std::uint32_t parent, std::uint8_t swipe) {
        if ((nodes.size() + 1) * 2 > table.size()) Grow(table.size() * 2);
        const std::uint64_t hash = key.Hash();
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = table.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = table[at];
            if (slot.node == Free) {
                slot = {static_cast<std::uint32_t>(nodes.size()), tag};
                nodes.push_back({key, parent, swipe});
                return true;
            }
            if (slot.tag == tag && nodes[slot.node].key == key) return false;
        }
    }

    void Grow(std::size_t capacity) {
        table.assign(capacity, Slot{Free, 0});
        const std::size_t mask = capacity - 1;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::uint64_t hash = nodes[n].key.Hash();
            std::size_t at = hash & mask;
            while (table[at].node != Free) at = (at + 1) & mask;
            table[at] = {static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(hash >> 32)};
        }
    }

    const Board& board;
    RoadGrid grid;
    RoadSearch roads;
    std::vector<Node> nodes;
    std::vector<Slot> table;
};

template <std::size_t Words>
SolveResult RunSearch(const Board& board, std::size_t maxStates) {
    return Search<Words>(board).Run(maxStates);
}

}  // namespace

SolveResult LevelSolver::Solve(const Level& level, std::size_t maxStates) {
    if (!Rulebook::IsPlayable(level)) return {};
    return Solve(RoadGrid::FromLevel(level), maxStates);
}

SolveResult LevelSolver::Solve(const RoadGrid& arrangement, std::size_t maxStates) {
    const Index2 size = arrangement.size;
    if (size.x < 1 || size.y < 1 || size.x > Rulebook::MaxSide || size.y > Rulebook::MaxSide ||
        !arrangement.Inside(arrangement.gap) || arrangement.TypeAt(arrangement.gap) != CellType::Empty) {
        return {};
    }
    const Board board = MakeBoard(arrangement);
    maxStates = std::clamp<std::size_t>(maxStates, 1, std::numeric_limits<std::uint32_t>::max() / 4);
    const std::size_t bits = board.slots.size() + 8;
    if (bits <= 64) return RunSearch<1>(board, maxStates);
    if (bits <= 128) return RunSearch<2>(board, maxStates);
    if (bits <= 192) return RunSearch<3>(board, maxStates);
    return RunSearch<5>(board, maxStates);
}

SolveResult LevelSolver::Solve(const Level& level, const SolveLimits& limits) { return Solve(level, limits.maxStates); }

SolveResult LevelSolver::Solve(const RoadGrid& arrangement, const SolveLimits& limits) {
    return Solve(arrangement, limits.maxStates);
}

std::string_view LevelSolver::DirectionName(Index2 direction) {
    if (direction == Index2::left) return "left";
    if (direction == Index2::right) return "right";
    if (direction == Index2::up) return "up";
    if (direction == Index2::down) return "down";
    return {};
}

}  // namespace railslide
