#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/Level.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/IInitialisable.h"

namespace railslide {

// One entry of the levels database: a level number, counted from 1, and the level it names.
class LevelDBItem {
public:
    LevelDBItem() = default;
    explicit LevelDBItem(int number) : number(number) {}
    LevelDBItem(int number, std::unique_ptr<Level> level) : level(std::move(level)), number(number) {}

    int Number() const { return number; }
    void SetNumber(int value) { number = value; }

    // Absent when the entry was made without one.
    std::unique_ptr<Level> level;
    // The fewest swipes that complete the level from its start, when known.
    std::optional<int> fewestSwipes;

private:
    std::int32_t number = 0;
};

class LevelsDatabase;

// A database, or why there is none: one line naming the file and the problem.
struct DatabaseLoadResult {
    std::unique_ptr<LevelsDatabase> database;
    std::string error;
    // Arrangements the solver went through to find the fewest swipes the pack left out.
    std::size_t solverStates = 0;

    explicit operator bool() const { return database != nullptr; }
};

// All levels in play order: level number n is entry n - 1. The database owns its levels. The
// game reaches it through `instance`, which Init sets at start-up; the authoring operations
// edit the list, the game only reads it.
class LevelsDatabase : public platform::DataAsset, public platform::IInitialisable {
public:
    static LevelsDatabase* instance;

    LevelsDatabase() = default;
    ~LevelsDatabase() override;
    LevelsDatabase(const LevelsDatabase&) = delete;
    LevelsDatabase& operator=(const LevelsDatabase&) = delete;

    // Start-up initialisation: makes this the database of the game.
    void Init() override;

    const std::vector<LevelDBItem>& Levels() const { return database; }
    int LevelsAmount() const { return static_cast<int>(database.size()); }

    // Both read `instance`: 0 levels and no level before Init or with an empty list.
    static int LevelsCount();
    // The level numbered `index`, clamped into the list: below 1 gives the first, beyond the end
    // the last. Null when the entry has no level.
    static const Level* GetLevel(int index);

    // The entry for `levelNumber`, clamped like GetLevel; null only for an empty list.
    LevelDBItem* GetLevelDBItem(int levelNumber);

    // Appends an entry numbered one past the end, otherwise inserts it at its number's position
    // without renumbering the entries behind it. Any other number logs and changes nothing.
    void Add(LevelDBItem item);
    // Swap a level with its neighbour towards the start (up) or the end (down), keeping both
    // numbers in step with their positions. False at either end or for an unknown number.
    bool MoveUp(int levelNumber);
    bool MoveDown(int levelNumber);
    // Later entries move forward and keep their numbers.
    void RemoveLevel(int levelNumber);

    // Reads {"database": [{"number": 1, "level": "level_001.json", "fewestSwipes": 3}, ...]}
    // and every level it names, each path relative to the database file's folder and inside
    // it. Numbers must run 1, 2, 3 ... in order and every entry must name a level;
    // "fewestSwipes" is optional and, when there, a positive whole number. An entry without it
    // has it found by the solver when that takes at most `solveStates` arrangements and the
    // searches of the whole pack, in list order, stay within `packSolveStates`: a pack of two
    // thousand hard levels that say nothing would otherwise hold the start for minutes. A level
    // past either has no count. A pack is refused past MaxPackLevels entries or MaxPackBytes of
    // level files in all: one file named a thousand times would otherwise cost a thousand reads
    // of up to a mebibyte each.
    static constexpr std::size_t QuickSolveStates = 200'000;
    static constexpr std::size_t PackSolveStates = 2'000'000;
    static DatabaseLoadResult Load(const std::filesystem::path& databaseFile, std::size_t solveStates = QuickSolveStates,
                                   std::size_t packSolveStates = PackSolveStates);
    class Loading;

    // What a player may name as a pack: a levels database, a folder holding "database.json",
    // or a single level file, played as a pack of one level. A file is a database when it is
    // an object with a "database" field and a level file when it has a level's "size" or
    // "items"; anything else is refused with a line that says what was looked for.
    static DatabaseLoadResult Open(const std::filesystem::path& path, std::size_t solveStates = QuickSolveStates);
    // A pack of one level, its fewest swipes found as Open finds a level file's.
    static std::unique_ptr<LevelsDatabase> OfOneLevel(Level level, std::size_t solveStates = QuickSolveStates);
    static constexpr const char* DatabaseFileName = "database.json";

    // One entry as the file lists it; the number is its place in the list.
    struct FileEntry {
        std::string level;
        std::optional<int> fewestSwipes;
    };
    // A database file's text: one entry a line, numbered from 1, as the shipped pack is kept.
    static std::string ToJson(const std::vector<FileEntry>& entries);

    // After `levelFile` was written: when the folder it is in holds a database that lists it,
    // stores `fewest` as that entry's fewestSwipes (or takes the count out when there is
    // none), atomically. Says what it did, or nothing when no database lists the file. A
    // database the game would not read is left as it is, and the line says why.
    static std::string UpdateFewestSwipes(const std::filesystem::path& levelFile, std::optional<int> fewest);

    static constexpr std::size_t MaxPackLevels = 2000;
    static constexpr std::uintmax_t MaxPackBytes = 16u << 20;

private:
    std::size_t Position(int levelNumber) const;

    std::vector<LevelDBItem> database;
};

// Load in steps, for a caller that must answer in between: the list is read and checked at
// once, then each Step reads up to `levels` more level files. Finish gives what Load would.
class LevelsDatabase::Loading {
public:
    explicit Loading(const std::filesystem::path& databaseFile, std::size_t solveStates = QuickSolveStates,
                     std::size_t packSolveStates = PackSolveStates);
    // True once every level is read, or the load failed.
    bool Step(std::size_t levels);
    DatabaseLoadResult Finish();

private:
    void Refuse(std::string why) {
        error = std::move(why);
        result.reset();
    }
    struct Entry {
        std::filesystem::path file;
        std::optional<int> fewest;
    };
    std::vector<Entry> entries;
    std::size_t next = 0;
    std::size_t solveStates;
    std::size_t packSolveStates;
    std::size_t searched = 0;
    std::unique_ptr<LevelsDatabase> result;
    std::string error;
};

}  // namespace railslide
