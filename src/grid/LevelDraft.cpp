/*
 * Holds one level being drawn, with its undo history and a running verdict. Edits pass through
 * Changed, which makes the start equal to the drawing again and drops what was known about the old
 * start; then Refresh finds the ends and the reasons against the level. Shuffle and the
 * constructor call Refresh alone, because they have a start to keep. Save makes a start if a
 * complete drawing has none, writes the file, and then updates the recorded fewest swipes.
 */
#include "grid/LevelDraft.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelFile.h"
#include "grid/LevelsDatabase.h"
#include "grid/Rulebook.h"

namespace railslide {

namespace {

constexpr std::int32_t Code(CellType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t Code(ExtraProperty mark) { return static_cast<std::int32_t>(mark); }

bool IsMark(Brush brush) { return brush == Brush::Gold || brush == Brush::Mine; }

std::int32_t TileOf(Brush brush) {
    switch (brush) {
        case Brush::Gap: return Code(CellType::Empty);
        case Brush::Road: return Code(CellType::Rails);
        case Brush::Fixed: return Code(CellType::Static);
        default: return Code(CellType::Movable);
    }
}

std::int32_t MarkOf(Brush brush) { return brush == Brush::Gold ? Code(ExtraProperty::Gold) : Code(ExtraProperty::Mine); }

}  // namespace

std::optional<LevelDraft> LevelDraft::Open(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The status is that of the link itself, so a link to a missing file goes to the loader
    // instead of opening as a new drawing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        LevelDraft draft(LevelAuthoring::EmptyDraft(NewSize));
        draft.modified = true;
        return draft;
    }
    LevelLoadResult loaded = LevelFile::LoadDraft(file);
    if (!loaded) {
        error = loaded.error;
        return std::nullopt;
    }
    Level& level = *loaded.level;
    if (!Rulebook::IsSideInRange(level.size.x) || !Rulebook::IsSideInRange(level.size.y)) {
        error = file.string() + ": its size " + level.size.ToString() + " is outside 1 to " +
                std::to_string(Rulebook::MaxSide);
        return std::nullopt;
    }
    return LevelDraft(std::move(level));
}

LevelDraft::LevelDraft(Level from) : level(std::move(from)) {
    // The start the file brings stays while nothing is drawn, if it belongs to this drawing.
    shuffled = level.itemsShuffled != level.items && Rulebook::IsPlayable(level);
    // A start that equals the drawing, or belongs to a level that is not playable, counts as none;
    // Save makes one once the drawing is complete.
    if (!shuffled) level.itemsShuffled = level.items;
    Refresh();
}

std::int32_t LevelDraft::TileAt(Index2 p) const { return level.items[static_cast<std::size_t>(p.x)].ints[static_cast<std::size_t>(p.y)]; }

std::int32_t LevelDraft::MarkAt(Index2 p) const {
    return level.extraProps[static_cast<std::size_t>(p.x)].ints[static_cast<std::size_t>(p.y)];
}

// The start is left out, so undoing a stroke brings back the drawing but not the shuffle it had.
LevelDraft::Snapshot LevelDraft::Take() const { return Snapshot{level.size, level.items, level.extraProps}; }

void LevelDraft::Restore(const Snapshot& snapshot) {
    level.size = snapshot.size;
    level.items = snapshot.items;
    level.extraProps = snapshot.extraProps;
    Changed();
}

void LevelDraft::PushUndo() {
    // The oldest step goes when the history is full. Redo steps are dropped since they lead on
    // from a drawing that is about to change.
    if (undo.size() >= MaxUndo) undo.erase(undo.begin());
    undo.push_back(Take());
    redo.clear();
}

void LevelDraft::BeginStroke(Index2 at, Brush brush) {
    stroking = true;
    strokeSaved = false;
    const bool inside = at.x >= 0 && at.x < level.size.x && at.y >= 0 && at.y < level.size.y;
    // The first cell decides for the whole stroke: begun on gold with the gold brush, it erases.
    // The inside test guards MarkAt, which checks no bounds.
    strokeErases = IsMark(brush) && inside && MarkAt(at) == MarkOf(brush);
}

void LevelDraft::EndStroke() { stroking = false; }

bool LevelDraft::Paint(Index2 at, Brush brush) {
    if (at.x < 0 || at.x >= level.size.x || at.y < 0 || at.y >= level.size.y) return false;
    const auto x = static_cast<std::size_t>(at.x);
    const auto y = static_cast<std::size_t>(at.y);
    std::int32_t tile = level.items[x].ints[y];
    std::int32_t mark = level.extraProps[x].ints[y];
    if (IsMark(brush)) {
        // Erasing clears whatever mark is there, so a gold stroke that erases also removes mines
        // it crosses.
        mark = stroking && strokeErases ? Code(ExtraProperty::Normal) : MarkOf(brush);
    } else {
        tile = TileOf(brush);
        mark = Code(ExtraProperty::Normal);
    }
    // Leaving before PushUndo keeps empty steps out of the history and the redo steps alive.
    if (tile == level.items[x].ints[y] && mark == level.extraProps[x].ints[y]) return false;
    // One stroke makes one step: across three cells the first change saves, the next two do not,
    // and one Undo restores all three. Outside a stroke each change saves its own.
    if (!stroking || !strokeSaved) PushUndo();
    strokeSaved = stroking;
    level.items[x].ints[y] = tile;
    level.extraProps[x].ints[y] = mark;
    Changed();
    return true;
}

bool LevelDraft::Resize(Index2 size) {
    if (!Rulebook::IsSideInRange(size.x) || !Rulebook::IsSideInRange(size.y) || size == level.size) {
        return false;
    }
    PushUndo();
    const auto width = static_cast<std::size_t>(size.x);
    const auto height = static_cast<std::size_t>(size.y);
    // The bottom left corner stays put. From 6 x 7 to 7 x 6 a plain column is added at x = 6 and
    // row y = 6 is cut from the others; the undo step taken above still holds what is cut.
    level.items.resize(width, Level::IntArray(std::vector<std::int32_t>(height, Code(CellType::Movable))));
    level.extraProps.resize(width, Level::IntArray(std::vector<std::int32_t>(height, Code(ExtraProperty::Normal))));
    for (std::size_t x = 0; x < width; ++x) {
        level.items[x].ints.resize(height, Code(CellType::Movable));
        level.extraProps[x].ints.resize(height, Code(ExtraProperty::Normal));
    }
    level.size = size;
    Changed();
    return true;
}

bool LevelDraft::Undo() {
    if (undo.empty()) return false;
    redo.push_back(Take());
    Snapshot back = std::move(undo.back());
    undo.pop_back();
    Restore(back);
    return true;
}

bool LevelDraft::Redo() {
    if (redo.empty()) return false;
    // Pushed directly, because PushUndo would clear the redo steps still to come.
    undo.push_back(Take());
    Snapshot again = std::move(redo.back());
    redo.pop_back();
    Restore(again);
    return true;
}

bool LevelDraft::Replace(const Level& drawing) {
    const Index2 size = drawing.size;
    if (!Rulebook::IsSideInRange(size.x) || !Rulebook::IsSideInRange(size.y)) return false;
    const auto covers = [size](const std::vector<Level::IntArray>& layout) {
        if (static_cast<int>(layout.size()) != size.x) return false;
        for (const Level::IntArray& column : layout) {
            if (static_cast<int>(column.ints.size()) != size.y) return false;
        }
        return true;
    };
    // TileAt, MarkAt and Paint index by size alone, so a drawing whose columns do not match its
    // size is turned away.
    if (!covers(drawing.items) || !covers(drawing.extraProps)) return false;
    if (size == level.size && drawing.items == level.items && drawing.extraProps == level.extraProps) return false;
    PushUndo();
    Restore(Snapshot{size, drawing.items, drawing.extraProps});
    return true;
}

void LevelDraft::Changed() {
    level.itemsShuffled = level.items;
    shuffled = false;
    // Save would otherwise judge the new start by a search of the old one.
    startSearch.reset();
    seedMadeStart = false;
    modified = true;
    Refresh();
}

void LevelDraft::Refresh() {
    ++version;
    // Ends are found afresh each time: the validator only writes the ones it finds.
    level.start = Index2(0, 0);
    level.finish = Index2(0, 0);
    level.CheckLevel();
    message = level.isLevelCorrect ? "ok: entrance " + level.start.ToString() + ", exit " + level.finish.ToString()
                                   : level.errorString;
    refusal = Rulebook::Refusal(level);
    // No search runs here, although Refresh follows each painted change; that is left to Shuffle
    // and Save.
    unwinnable = refusal.empty() ? LevelAuthoring::CannotBeWonAsStored(level) : std::string();
}

std::string LevelDraft::Verdict() const {
    if (!refusal.empty()) return "cannot be played: " + refusal;
    return unwinnable.empty() ? std::string("playable") : "cannot be won: " + unwinnable;
}

bool LevelDraft::Shuffle(std::string& reason) {
    if (!level.isLevelCorrect) {
        reason = level.errorString;
        return false;
    }
    // Worked on a copy, so a failure leaves the level with the start it had.
    Level trial = level;
    std::string why;
    const std::optional<LevelAuthoring::Shuffled> done = LevelAuthoring::Shuffle(trial, seed, &why);
    if (!done) {
        reason = why.empty() ? "its gap must carry no mark" : why;
        return false;
    }
    level.itemsShuffled = std::move(trial.itemsShuffled);
    startSearch = done->solved;
    // Moves on to the seed that worked, which Save reports.
    seed = done->seed;
    shuffled = true;
    seedMadeStart = true;
    modified = true;
    Refresh();
    return true;
}

bool LevelDraft::Save(const std::filesystem::path& file, std::string& said) {
    said.clear();
    std::string error;
    const bool complete = level.isLevelCorrect && refusal.empty();
    if (complete && !shuffled && !Shuffle(error)) {
        // Correct and playable, yet no shuffle breaks its road: written as drawn.
        said = "saved unshuffled: " + error;
    }
    if (!LevelFile::Save(level, file, &error)) {
        said = error;
        return false;
    }
    modified = false;
    if (said.empty()) {
        said = complete ? (seedMadeStart ? "saved, seed " + std::to_string(seed) : "saved with the start it was opened with")
                        : "saved as a draft: " + (level.isLevelCorrect ? Verdict() : message);
    }
    if (!complete) return true;

    // Filled already if Shuffle made this start; one that came from the file, or an unshuffled
    // one, is searched now.
    if (!startSearch) startSearch = LevelSolver::Solve(level, LevelsDatabase::QuickSolveStates);
    const std::string lost = LevelAuthoring::CannotBeWon(level, startSearch);
    if (!lost.empty()) said += "; cannot be won: " + lost;
    const SolveResult& search = *startSearch;
    std::optional<int> fewest;
    // A count is passed on if the search proved it and it is above zero; otherwise the empty value
    // goes to the pack.
    if (lost.empty() && search.outcome == SolveResult::Outcome::Solved && search.proven && !search.swipes.empty()) {
        fewest = static_cast<int>(search.swipes.size());
    }
    // The level is written by now, so a message from here is added to the text and Save still
    // succeeds.
    if (const std::string pack = LevelsDatabase::UpdateFewestSwipes(file, fewest); !pack.empty()) {
        said += "; " + pack;
    }
    return true;
}

}  // namespace railslide
