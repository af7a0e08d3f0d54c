#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/LevelSolver.h"

namespace railslide {

// What the authoring tool and the editor both do to a level before it is written: an empty
// draft to draw on, and the seeded shuffle that turns a solved layout into a starting one.
class LevelAuthoring {
public:
    // The seeds a shuffle tries after the one it is given. The gap's walk often stays among
    // plain tiles and leaves the road whole; a small level may need many seeds before one
    // breaks it.
    static constexpr int ShuffleSeeds = 200;

    // Plain tiles with a gap in the bottom left corner, checked.
    static Level EmptyDraft(Index2 size);

    struct Shuffled {
        // The seed that made the start: `seed` or one of the seeds after it.
        std::uint64_t seed = 0;
        // The start solved within the levels database's quick cap.
        SolveResult solved;
    };
    // Shuffles `level` with `seed` and solves the start. A shuffle that lands back on the
    // solved layout, or on any start that is already complete, tries the next seed. The gap's
    // walk order starts the same every time, so one seed always gives one level. Draws
    // from a generator of its own, never the game's shared one. Nothing comes back when the level cannot be shuffled (the
    // reason is logged, `error` left alone) or when no seed broke the road (`error` says so).
    static std::optional<Shuffled> Shuffle(Level& level, std::uint64_t seed, std::string* error = nullptr);

    // Why no player can ever complete the road of `level` as it is stored (its start, its marks
    // and the entrance and exit the game plays), or empty when nothing says so. Checked in this
    // order: a road with both ends on one row, the stored ends against the road's ends
    // CheckLevel finds (naming a stored end that is a fixed or marked tile, which never holds
    // road), gold on the entrance (the road search ends on the entrance without counting it),
    // and last a search from the start. A level the validator or
    // the rulebook refuses gets nothing here: theirs is the verdict. `search`, when it holds a
    // search of this level's start, is taken as it stands; when it is empty and a search is
    // needed, one runs with `limits` and is left in it. A search that gave up or was stopped
    // says nothing either way.
    static std::string CannotBeWon(const Level& level, std::optional<SolveResult>& search, const SolveLimits& limits = {});
    static std::string CannotBeWon(const Level& level);
    // The same reasons but the search's: what the level's ends and marks alone rule out.
    static std::string CannotBeWonAsStored(const Level& level);
};

}  // namespace railslide
