#include "grid/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "platform/core/Random.h"

namespace railslide {

namespace {

using platform::Random;

// DrawRoad lists its candidates in this order and picks one by index, so reordering the steps
// changes the road a seed gives.
constexpr std::array<Index2, 4> Steps = {Index2::up, Index2::right, Index2::left, Index2::down};

bool Inside(Index2 size, Index2 p) { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; }

// Moves `count` random picks of `cells` to its front, in the order they were drawn.
void PickFront(std::vector<Index2>& cells, int count, Random& random) {
    // A shuffle stopped early: with five cells and a count of 2, j comes from 0..4 and then from
    // 1..4, so a place already filled is not drawn again. The count must not exceed the number of
    // cells.
    for (int i = 0; i < count; ++i) {
        const int j = random.Range(i, static_cast<int>(cells.size()));
        std::swap(cells[i], cells[j]);
    }
}

// A random road from a bottom cell to the first top cell it reaches. No road cell touches
// another except its neighbours along the road, so CheckLevel sees exactly the two ends and the
// road search has no side branch to wander into. The road aims for a drawn length and winds
// until it has it; when the walk gets stuck it starts afresh, keeping the longest road seen.
std::vector<Index2> DrawRoad(Index2 size, Random& random) {
    // Range leaves out its upper bound, so a 4x4 grid asks for 4 to 9 cells: 16 / 3 gives 5 on top
    // of the 4 rows. No road can have fewer cells than the grid has rows.
    const int wanted = random.Range(size.y, size.y + size.x * size.y / 3 + 1);
    std::vector<Index2> best;
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::array<std::array<bool, Rulebook::MaxSide>, Rulebook::MaxSide> onRoad{};
        std::vector<Index2> road = {Index2(random.Range(0, size.x), 0)};
        onRoad[road[0].x][road[0].y] = true;
        bool stuck = false;
        while (road.back().y != size.y - 1) {
            const Index2 here = road.back();
            std::vector<Index2> next;
            for (const Index2 step : Steps) {
                const Index2 n = here + step;
                // Inside has to come first, because onRoad may only be indexed with cells on the
                // grid. Closing row 0 after the start leaves the road a single bottom cell.
                if (!Inside(size, n) || n.y == 0 || onRoad[n.x][n.y]) continue;
                const bool touches = std::any_of(Steps.begin(), Steps.end(), [&](Index2 s) {
                    const Index2 side = n + s;
                    return side != here && Inside(size, side) && onRoad[side.x][side.y];
                });
                if (!touches) next.push_back(n);
            }
            const bool tooShort = static_cast<int>(road.size()) + 1 < wanted;
            // Top cells end the walk, so they are put off while taking one would leave the road
            // short. With 6 wanted, a road of 4 avoids them and a road of 5 may take one. If
            // nothing but top cells is left, the short road is accepted as a candidate.
            if (tooShort && std::any_of(next.begin(), next.end(), [&](Index2 n) { return n.y != size.y - 1; })) {
                std::erase_if(next, [&](Index2 n) { return n.y == size.y - 1; });
            }
            if (next.empty()) {
                stuck = true;
                break;
            }
            const Index2 chosen = next[random.Range(0, static_cast<int>(next.size()))];
            onRoad[chosen.x][chosen.y] = true;
            road.push_back(chosen);
        }
        // A stuck walk has not reached the top row, so it is no candidate however long it grew.
        if (stuck) continue;
        if (road.size() > best.size()) best = std::move(road);
        if (static_cast<int>(best.size()) >= wanted) break;
    }
    // Empty if all 64 walks got stuck, and possibly shorter than wanted.
    return best;
}

// The tunnel: two road cells, entrance side first, whose stretch of road between them is taken
// out, so that the only way from the exit to the entrance is through the mines. Neither mine
// may lie on the bottom or top row, where a road cell with one road neighbour counts as an end.
std::optional<std::pair<int, int>> DrawMines(const std::vector<Index2>& road, Index2 size, Random& random) {
    const int length = static_cast<int>(road.size());
    const int longestGap = std::max(1, length / 3);
    const auto inner = [&](int i) { return road[i].y > 0 && road[i].y < size.y - 1; };
    std::vector<std::pair<int, int>> pairs;
    for (int b = 1; b < length - 1; ++b) {
        // Starting at b + 2 takes out at least one cell, and a - b - 1 is how many go. A road of 9
        // allows gaps of 1 to 3, so b = 1 pairs with 3, 4 and 5. Both road ends are left out, so a
        // road needs five cells to offer a pair.
        for (int a = b + 2; a < length - 1 && a - b - 1 <= longestGap; ++a) {
            if (inner(a) && inner(b)) pairs.emplace_back(b, a);
        }
    }
    if (pairs.empty()) return std::nullopt;
    return pairs[random.Range(0, static_cast<int>(pairs.size()))];
}

int Code(CellType type) { return static_cast<int>(type); }
int Code(ExtraProperty property) { return static_cast<int>(property); }

}  // namespace

std::string LevelGenerator::Refusal(const GeneratorSettings& s) {
    const int side = Rulebook::MaxSide;
    if (s.size.x < 2 || s.size.y < 2 || s.size.x > side || s.size.y > side) {
        return "the size is " + std::to_string(s.size.x) + "x" + std::to_string(s.size.y) + ", expected 2 to " +
               std::to_string(side) + " cells each way";
    }
    if (s.gold < 0 || s.gold >= s.size.x * s.size.y) return "the grid has no room for " + std::to_string(s.gold) + " gold bars";
    if (s.mines && s.size.y < 3) return "mines need at least 3 rows: neither mine may lie on the bottom or top row";
    if (s.shuffled && s.minMoves > MaxShuffleSteps) {
        return "the fewest swipes asked for is " + std::to_string(s.minMoves) + ", but a shuffle walks at most " +
               std::to_string(MaxShuffleSteps) + " moves";
    }
    if (s.minMoves < 0 || s.minMoves > MostMinMoves) {
        return "the fewest swipes asked for is " + std::to_string(s.minMoves) + ", expected 0 to " + std::to_string(MostMinMoves);
    }
    if (s.maxMoves && *s.maxMoves < std::max(1, s.minMoves)) {
        return "the most swipes allowed, " + std::to_string(*s.maxMoves) + ", is below the fewest asked for";
    }
    if (s.staticTiles && (*s.staticTiles < 0 || *s.staticTiles >= s.size.x * s.size.y)) {
        return "the grid has no room for " + std::to_string(*s.staticTiles) + " fixed tiles";
    }
    if (s.draws < 1) return "at least one draw is needed";
    if (s.maxStates < 1) return "the search needs room for at least one state";
    return {};
}

std::optional<Level> LevelGenerator::DrawSolvedLayout(const GeneratorSettings& settings, Random& random) {
    if (!Refusal(settings).empty()) return std::nullopt;
    const Index2 size = settings.size;
    std::vector<Index2> road = DrawRoad(size, random);
    if (road.size() < 2) return std::nullopt;

    std::vector<Index2> mines;
    if (settings.mines) {
        const auto pair = DrawMines(road, size, random);
        if (!pair) return std::nullopt;
        // The mine cells are copied before the erase, which shifts the indices behind it. A pair
        // of 2 and 5 takes out cells 3 and 4; these stay Movable below and can become the gap or a
        // fixed tile.
        mines = {road[pair->first], road[pair->second]};
        road.erase(road.begin() + pair->first + 1, road.begin() + pair->second);
    }

    Level level;
    level.size = size;
    level.items.assign(size.x, Level::IntArray(std::vector<std::int32_t>(size.y, Code(CellType::Movable))));
    level.extraProps.assign(size.x, Level::IntArray(std::vector<std::int32_t>(size.y, Code(ExtraProperty::Normal))));
    for (const Index2 cell : road) level.items[cell.x].ints[cell.y] = Code(CellType::Rails);
    for (const Index2 mine : mines) level.extraProps[mine.x].ints[mine.y] = Code(ExtraProperty::Mine);

    // The entrance's gold would not count: the road search ends there without visiting it.
    std::vector<Index2> goldCells;
    // A mine keeps its mark, since a cell holds only one. A road of 6 without mines therefore has
    // room for 5 gold bars.
    for (const Index2 cell : road) {
        if (cell != road.front() && std::find(mines.begin(), mines.end(), cell) == mines.end()) goldCells.push_back(cell);
    }
    if (static_cast<int>(goldCells.size()) < settings.gold) return std::nullopt;
    PickFront(goldCells, settings.gold, random);
    for (int i = 0; i < settings.gold; ++i) level.extraProps[goldCells[i].x].ints[goldCells[i].y] = Code(ExtraProperty::Gold);

    std::vector<Index2> plain;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (level.items[x].ints[y] == Code(CellType::Movable)) plain.emplace_back(x, y);
        }
    }
    if (plain.empty()) return std::nullopt;
    // One plain cell is held back for the gap, and up to a quarter of the rest become fixed: 10
    // plain cells give 9 / 4 = 2, so 0 to 2. A set staticTiles skips this random pick, which
    // shifts the picks after it.
    const int fixed = settings.staticTiles ? *settings.staticTiles
                                           : random.Range(0, (static_cast<int>(plain.size()) - 1) / 4 + 1);
    if (fixed > static_cast<int>(plain.size()) - 1) return std::nullopt;
    // One pick more than the fixed tiles: the first becomes the gap, so it cannot also be a fixed
    // tile.
    PickFront(plain, fixed + 1, random);
    level.items[plain[0].x].ints[plain[0].y] = Code(CellType::Empty);
    for (int i = 1; i <= fixed; ++i) level.items[plain[i].x].ints[plain[i].y] = Code(CellType::Static);

    level.itemsShuffled = level.items;
    // CheckLevel must run before isLevelCorrect is read.
    level.CheckLevel();
    if (!level.isLevelCorrect || !Rulebook::IsPlayable(level)) return std::nullopt;
    const RoadGrid solved = RoadGrid::FromLevel(level, true);
    RoadSearch search;
    if (!search.IsComplete(solved, solved.GoldCount())) return std::nullopt;
    // MinesPassed takes no grid, so it has to follow the IsComplete call on the same RoadSearch.
    if (settings.mines && !search.MinesPassed()) return std::nullopt;
    return level;
}

namespace {

// Walks the gap away from the solved layout, swipe by swipe, most often the way that raises the
// lower bound on the swipes back the most (a random legal swipe one time in four, and never
// straight back), until the bound reaches `wanted` or the walk is long enough to stop trying.
RoadGrid WalkAway(const Level& level, int wanted, Random& random) {
    RoadGrid grid = RoadGrid::FromLevel(level, true);
    constexpr std::array<Index2, 4> Swipes = {Index2::right, Index2::left, Index2::up, Index2::down};
    const int steps = 40 + 12 * wanted;
    Index2 last{0, 0};
    for (int step = 0; step < steps; ++step) {
        std::array<Index2, 4> legal{};
        std::array<int, 4> bounds{};
        int count = 0;
        for (const Index2 swipe : Swipes) {
            if (swipe == Index2(-last.x, -last.y) && step > 0) continue;
            RoadGrid next = grid;
            if (!Rulebook::Slide(next, swipe)) continue;
            legal[count] = swipe;
            bounds[count] = LevelSolver::LowerBound(next);
            ++count;
        }
        if (count == 0) break;
        int chosen = random.Range(0, count);
        if (random.Range(0, 4) != 0) {
            int best = -2;
            int ties = 0;
            for (int i = 0; i < count; ++i) {
                if (bounds[i] > best) {
                    best = bounds[i];
                    ties = 0;
                }
                // Among equals, each is as likely to be taken.
                if (bounds[i] == best && random.Range(0, ++ties) == 0) chosen = i;
            }
        }
        Rulebook::Slide(grid, legal[chosen]);
        last = legal[chosen];
        if (bounds[chosen] >= wanted && step >= 8) break;
    }
    return grid;
}

// For a level too wide for a single walk to disturb everywhere: a beam of the arrangements
// with the highest bound, each step replaced by the best of their children, ties drawn at
// random, until one has the bound asked for.
RoadGrid BeamAway(const Level& level, int wanted, Random& random) {
    constexpr std::size_t Width = 8;
    constexpr std::array<Index2, 4> Swipes = {Index2::right, Index2::left, Index2::up, Index2::down};
    struct Candidate {
        RoadGrid grid;
        int bound = 0;
        std::uint32_t draw = 0;
    };
    const auto fingerprint = [](const RoadGrid& grid) {
        std::uint64_t h = 1469598103934665603ull;
        for (int x = 0; x < grid.size.x; ++x) {
            for (int y = 0; y < grid.size.y; ++y) h = (h ^ static_cast<std::uint64_t>(grid.types[x][y])) * 1099511628211ull;
        }
        return h;
    };
    std::vector<Candidate> beam{{RoadGrid::FromLevel(level, true), 0, 0}};
    Candidate best = beam.front();
    std::vector<std::uint64_t> seen{fingerprint(beam.front().grid)};
    std::vector<Candidate> next;
    const int steps = 40 + 12 * wanted;
    for (int step = 0; step < steps && best.bound < wanted; ++step) {
        next.clear();
        for (const Candidate& from : beam) {
            for (const Index2 swipe : Swipes) {
                Candidate child{from.grid, 0, random.NextUInt()};
                if (!Rulebook::Slide(child.grid, swipe)) continue;
                const std::uint64_t print = fingerprint(child.grid);
                if (std::find(seen.begin(), seen.end(), print) != seen.end()) continue;
                seen.push_back(print);
                child.bound = LevelSolver::LowerBound(child.grid);
                next.push_back(std::move(child));
            }
        }
        if (next.empty()) break;
        std::sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) {
            return a.bound != b.bound ? a.bound > b.bound : a.draw < b.draw;
        });
        if (next.size() > Width) next.resize(Width);
        beam.swap(next);
        if (beam.front().bound > best.bound) best = beam.front();
    }
    return best.grid;
}

}  // namespace

namespace {

void PlaceStart(Level& level, const RoadGrid& start) {
    for (int x = 0; x < level.size.x; ++x) {
        for (int y = 0; y < level.size.y; ++y) level.itemsShuffled[x].ints[y] = static_cast<std::int32_t>(start.types[x][y]);
    }
}

bool Wide(const Level& level) { return level.size.x * level.size.y > LevelGenerator::WideCells; }

// Walks the start away from `level`'s solved layout and writes it in; its bound, or nothing
// when the bound alone already throws the start out.
std::optional<int> WalkStart(Level& level, int fewest, Random& random) {
    const bool wide = Wide(level);
    const RoadGrid start = wide ? BeamAway(level, fewest, random) : WalkAway(level, fewest, random);
    PlaceStart(level, start);
    // A bound that reaches the swipes asked for proves them without a search, where the start
    // is too deep for the proof to tell.
    const int bound = LevelSolver::LowerBound(start);
    if (bound < 1) return std::nullopt;
    // Past 64 cells the proof reaches too few swipes deep to tell such starts apart: there the
    // bound has to show the depth, and the search only finds the answer.
    if (wide && bound < fewest) return std::nullopt;
    return bound;
}

std::size_t SolveStates(const Level& level, std::size_t maxStates) {
    return Wide(level) ? std::min(maxStates, LevelGenerator::WideStates) : maxStates;
}

// Any answer shorter than asked for settles it: a short search finds most of them.
bool GlanceThrowsOut(const SolveResult& glance, int fewest) {
    return glance.outcome == SolveResult::Outcome::Solved && static_cast<int>(glance.swipes.size()) < fewest;
}

bool Qualifies(const SolveResult& solved, int bound, int fewest, std::optional<int> maxMoves) {
    if (solved.outcome != SolveResult::Outcome::Solved || solved.swipes.empty()) return false;
    const int swipes = static_cast<int>(solved.swipes.size());
    const int least = std::max(bound, solved.atLeast);
    return least >= fewest && (!maxMoves || swipes <= *maxMoves);
}

}  // namespace

std::optional<SolveResult> LevelGenerator::DeepStart(Level& level, int fewest, std::optional<int> maxMoves,
                                                    std::size_t maxStates, Random& random) {
    const std::optional<int> bound = WalkStart(level, fewest, random);
    if (!bound) return std::nullopt;
    if (GlanceThrowsOut(LevelSolver::Solve(level, GlanceStates), fewest)) return std::nullopt;
    SolveResult solved = LevelSolver::Solve(level, SolveStates(level, maxStates));
    if (!Qualifies(solved, *bound, fewest, maxMoves)) return std::nullopt;
    return solved;
}

GenerateResult LevelGenerator::Shuffled(const GeneratorSettings& settings, int fewest) {
    for (int draw = 0; draw < settings.draws; ++draw) {
        const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(draw);
        Random random(seed);
        ShuffleWalk walk;
        std::optional<Level> level = DrawSolvedLayout(settings, random);
        if (!level || !level->ShuffleItems(random, walk)) continue;
        SolveResult solved = LevelSolver::Solve(*level, SolveLimits{settings.maxStates, true, nullptr});
        if (solved.outcome != SolveResult::Outcome::Solved) continue;
        const int swipes = static_cast<int>(solved.swipes.size());
        if (swipes < fewest || (settings.maxMoves && swipes > *settings.maxMoves)) continue;
        return {GeneratedLevel{std::move(*level), seed, draw + 1, std::move(solved.swipes), solved.states, true}, {}};
    }
    return {std::nullopt, "no level in " + std::to_string(settings.draws) + " draws from seed " +
                              std::to_string(settings.seed) + " met the settings"};
}

std::optional<Level> LevelGenerator::Replay(const GeneratorSettings& settings, int draw) {
    if (!Refusal(settings).empty() || settings.shuffled || draw < 1 || draw > settings.draws) return std::nullopt;
    const int fewest = std::max(1, settings.minMoves);
    Random random(settings.seed);
    for (int made = 1; made <= draw; ++made) {
        std::optional<Level> level = DrawSolvedLayout(settings, random);
        if (!level) {
            if (made == draw) return std::nullopt;
            continue;
        }
        const RoadGrid start = Wide(*level) ? BeamAway(*level, fewest, random) : WalkAway(*level, fewest, random);
        if (made < draw) continue;
        PlaceStart(*level, start);
        return level;
    }
    return std::nullopt;
}

GenerateResult LevelGenerator::Generate(const GeneratorSettings& settings) {
    GenerateTask task(settings);
    while (!task.Advance(4096)) {
    }
    return task.Result();
}

// A draw at a time, and each of its two searches a slice at a time: the same draws, walks and
// searches in the same order as a single call, so a level comes out the same however it is cut.
struct GenerateTask::State {
    enum class Phase { Draw, Glance, Solve };

    GeneratorSettings settings;
    int fewest = 1;
    Random random;
    int draw = 0;
    Phase phase = Phase::Draw;
    std::optional<Level> level;
    int bound = 0;
    std::optional<SolveTask> search;

    explicit State(const GeneratorSettings& s) : settings(s), fewest(std::max(1, s.minMoves)), random(s.seed) {}

    void Search(std::size_t maxStates) {
        SolveLimits limits;
        limits.maxStates = maxStates;
        search.emplace(RoadGrid::FromLevel(*level), limits);
    }
};

GenerateTask::GenerateTask(const GeneratorSettings& settings) {
    if (std::string refusal = LevelGenerator::Refusal(settings); !refusal.empty()) {
        result = {std::nullopt, std::move(refusal)};
        done = true;
        return;
    }
    state = std::make_unique<State>(settings);
}

GenerateTask::~GenerateTask() = default;

bool GenerateTask::Done() const { return done; }

const GenerateResult& GenerateTask::Result() const { return result; }

GenerateResult& GenerateTask::Result() { return result; }

bool GenerateTask::Advance(std::size_t expansions) {
    if (done) return true;
    State& s = *state;
    if (s.settings.shuffled) {
        result = LevelGenerator::Shuffled(s.settings, s.fewest);
        done = true;
        state.reset();
        return true;
    }
    using Phase = State::Phase;
    switch (s.phase) {
        case Phase::Draw: {
            if (s.draw >= s.settings.draws) {
                result = {std::nullopt, "no level in " + std::to_string(s.settings.draws) + " draws from seed " +
                                            std::to_string(s.settings.seed) + " met the settings"};
                done = true;
                state.reset();
                return true;
            }
            ++s.draw;
            s.level = LevelGenerator::DrawSolvedLayout(s.settings, s.random);
            if (!s.level) return false;
            const std::optional<int> bound = WalkStart(*s.level, s.fewest, s.random);
            // A level the rulebook refuses has no answer: the searches would find none.
            if (!bound || !Rulebook::IsPlayable(*s.level)) return false;
            s.bound = *bound;
            s.Search(LevelGenerator::GlanceStates);
            s.phase = Phase::Glance;
            return false;
        }
        case Phase::Glance:
            if (!s.search->Advance(expansions)) return false;
            if (GlanceThrowsOut(s.search->Result(), s.fewest)) {
                s.phase = Phase::Draw;
                return false;
            }
            s.Search(SolveStates(*s.level, s.settings.maxStates));
            s.phase = Phase::Solve;
            return false;
        case Phase::Solve: {
            if (!s.search->Advance(expansions)) return false;
            s.phase = Phase::Draw;
            SolveResult solved = s.search->Result();
            s.search.reset();
            if (!Qualifies(solved, s.bound, s.fewest, s.settings.maxMoves)) return false;
            const bool proven = solved.proven;
            result = {GeneratedLevel{std::move(*s.level), s.settings.seed, s.draw, std::move(solved.swipes), solved.states, proven},
                      {}};
            done = true;
            state.reset();
            return true;
        }
    }
    return false;
}

}  // namespace railslide
