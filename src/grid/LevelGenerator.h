#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/LevelSolver.h"
#include "platform/core/Random.h"

namespace railslide {

struct GeneratorSettings {
    Index2 size{4, 4};
    int gold = 0;
    bool mines = false;
    std::uint64_t seed = 0;
    // The start must need at least this many swipes; it never starts complete, whatever is set.
    int minMoves = 1;
    std::optional<int> maxMoves;
    // Fixed tiles off the road; by default each draw picks how many.
    std::optional<int> staticTiles;
    // Solved layouts drawn before giving up.
    int draws = 500;
    std::size_t maxStates = LevelSolver::DefaultMaxStates;
    // The start as the shuffle makes it, 15 to 29 random moves from the solved layout, and
    // each draw seeded with the next seed: the way the shipped pack's levels were drawn, kept
    // so that they can be drawn again.
    bool shuffled = false;
};

struct GeneratedLevel {
    Level level;
    // The seed of the draw that met the settings, and how many draws it took.
    std::uint64_t seed = 0;
    int draws = 0;
    std::vector<Index2> solution;
    std::size_t states = 0;
    // The solution is the fewest swipes; otherwise the start's lower bound, or the depths the
    // proof searched through, show that it needs at least the swipes asked for.
    bool proven = true;
};

struct GenerateResult {
    std::optional<GeneratedLevel> generated;
    std::string error;

    explicit operator bool() const { return generated.has_value(); }
};

// Draws levels: a solved layout with a road from a bottom cell to a top cell, checked with
// CheckLevel and the road search, then a start found by walking away from it, led by the
// solver's lower bound, and solved, until a start needs as many swipes as asked. All draws of
// one call come from one generator seeded with the settings' seed, so a level depends on its
// settings alone, and two seeds give two levels.
class LevelGenerator {
public:
    // The longest walk ShuffleItems takes: no shuffled start lies further from its solved layout.
    static constexpr int MaxShuffleSteps = 29;
    // The deepest start that may be asked for.
    static constexpr int MostMinMoves = 400;
    // The cap of the first look at a start, which throws out most starts that are too shallow.
    static constexpr std::size_t GlanceStates = 30'000;
    // Levels of more cells than this take a start whose bound alone shows its depth, and
    // search its answer within WideStates.
    static constexpr int WideCells = 64;
    static constexpr std::size_t WideStates = 200'000;

    // Why the settings can never give a level, or empty.
    static std::string Refusal(const GeneratorSettings& settings);

    static GenerateResult Generate(const GeneratorSettings& settings);

    // The level Generate's draw number `draw` (1 for the first) makes from these settings,
    // without a search: the searches draw nothing, so every draw before it is made again from
    // the generator alone. Nothing when that draw found no layout, or for a shuffled setting.
    static std::optional<Level> Replay(const GeneratorSettings& settings, int draw);

    // One solved layout drawn from `random` as it stands, already checked; nothing when the
    // settings are refused or this draw found no room for the road, the gold, the mines or the
    // gap.
    static std::optional<Level> DrawSolvedLayout(const GeneratorSettings& settings, platform::Random& random);

    // A start for `level`'s solved layout, walked away from it with draws from `random`, that
    // needs at least `fewest` swipes (and an answer of at most `maxMoves`), written into its
    // itemsShuffled; with the solver's answer. Nothing when this walk fell short (the level's
    // start is then a walk that did not qualify).
    static std::optional<SolveResult> DeepStart(Level& level, int fewest, std::optional<int> maxMoves, std::size_t maxStates,
                                                platform::Random& random);

private:
    friend class GenerateTask;
    static GenerateResult Shuffled(const GeneratorSettings& settings, int fewest);
};

// One Generate call advanced a piece at a time, for making a level off the frame: each Advance
// draws one solved layout and walks its start, or takes one slice of at most `expansions` of a
// search's arrangements, and says whether the call has ended. Dropping it stops it. Run to its
// end it gives what Generate gives.
class GenerateTask {
public:
    explicit GenerateTask(const GeneratorSettings& settings);
    ~GenerateTask();
    GenerateTask(const GenerateTask&) = delete;
    GenerateTask& operator=(const GenerateTask&) = delete;

    bool Advance(std::size_t expansions);
    bool Done() const;
    const GenerateResult& Result() const;
    GenerateResult& Result();

    struct State;

private:
    std::unique_ptr<State> state;
    GenerateResult result;
    bool done = false;
};

}  // namespace railslide
