#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/LevelSolver.h"

namespace railslide {

// What a stroke of the editor paints: one of the four tiles, or one of the two marks.
enum class Brush { Gap, Plain, Road, Fixed, Gold, Mine };

// A level being drawn in the editor: the solved layout and its marks, the start shuffled from
// it, and the edits that can be taken back. After every change it knows the validator's
// message (Level::CheckLevel) and the rulebook's verdict on the level as it would be written.
//
// A tile brush sets the tile and clears its mark. A mark brush puts its mark on the cell, or,
// when the stroke began on a cell that already carries that mark, takes it off every cell the
// stroke crosses. Any change of the drawing leaves it unshuffled: its start is its solved
// layout again until the next shuffle.
class LevelDraft {
public:
    static constexpr Index2 NewSize{4, 5};
    static constexpr std::uint64_t FirstSeed = 1;
    // Edits kept for undo; the oldest go first.
    static constexpr std::size_t MaxUndo = 200;

    // The level in `file` read as a draft, or an empty draft of NewSize when there is no file.
    // A file that is there but cannot be read is refused with the reader's message.
    static std::optional<LevelDraft> Open(const std::filesystem::path& file, std::string& error);
    explicit LevelDraft(Level level);

    // Solved layout and marks as drawn, the start (the solved layout while unshuffled), and
    // the entrance and exit the validator found.
    const Level& Current() const { return level; }
    Index2 Size() const { return level.size; }
    std::int32_t TileAt(Index2 p) const;
    std::int32_t MarkAt(Index2 p) const;

    // Everything painted between these is one edit for undo.
    void BeginStroke(Index2 at, Brush brush);
    // False when the cell is off the grid or already as the brush leaves it.
    bool Paint(Index2 at, Brush brush);
    void EndStroke();

    // Keeps the cells that stay inside, from the bottom left; new cells are plain. False when
    // the size is outside 1 to the rulebook's largest side, or the same.
    bool Resize(Index2 size);

    // Takes another drawing's solved layout and marks whole, as one edit (a picture pasted in).
    // False when its layouts do not cover its size, a side is outside the rulebook's, or it is
    // the drawing already.
    bool Replace(const Level& drawing);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    bool Undo();
    bool Redo();
    // Changes since the last open or save.
    bool Modified() const { return modified; }
    // Counts every change of the drawing or its start, so that an answer found for one
    // version is known to be stale.
    std::uint64_t Version() const { return version; }

    // The seed the next shuffle starts from, and the one that made the start now shown.
    std::uint64_t Seed() const { return seed; }
    void SetSeed(std::uint64_t value) { seed = value; }
    bool IsShuffled() const { return shuffled; }
    // Shuffles from Seed() as `railslide-levels new` does; Seed() becomes the seed used. False
    // with a reason when the drawing cannot be shuffled.
    bool Shuffle(std::string& reason);

    bool IsCorrect() const { return level.isLevelCorrect; }
    // "ok: entrance (1, 0), exit (2, 4)" or the validator's complaint.
    const std::string& Message() const { return message; }
    bool IsPlayable() const { return refusal.empty(); }
    // "playable", "cannot be played: ..." or, for a level the game plays that its ends or
    // marks alone make unwinnable, "cannot be won: ..." for the level as it would be written now.
    std::string Verdict() const;

    // Writes the level atomically. A correct, playable drawing is written complete, as
    // `railslide-levels new` writes it, shuffled first when it is not; anything else is
    // written as a draft with its verdict. `said` tells the designer which it was, and why no
    // player could win it when that is so. When a pack's database beside the file lists it,
    // a complete level's entry takes its proven fewest swipes (or loses a count that cannot be
    // proven), so that the pack never shows a best from before the change.
    bool Save(const std::filesystem::path& file, std::string& said);

private:
    struct Snapshot {
        Index2 size;
        std::vector<Level::IntArray> items;
        std::vector<Level::IntArray> extraProps;
    };

    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);
    void PushUndo();
    // The drawing changed: unshuffled again, checked again.
    void Changed();
    void Refresh();

    Level level;
    // The search of the start the last shuffle made; none once the drawing changes.
    std::optional<SolveResult> startSearch;
    std::uint64_t seed = FirstSeed;
    bool shuffled = false;
    // The start shown came from `seed`: not so for one opened from a file, which keeps no seed.
    bool seedMadeStart = false;
    bool modified = false;
    std::uint64_t version = 0;
    std::string message;
    std::string refusal;
    std::string unwinnable;
    std::vector<Snapshot> undo;
    std::vector<Snapshot> redo;
    // The stroke in progress: whether it has saved its undo point, and whether its mark brush
    // takes marks off.
    bool stroking = false;
    bool strokeSaved = false;
    bool strokeErases = false;
};

}  // namespace railslide
