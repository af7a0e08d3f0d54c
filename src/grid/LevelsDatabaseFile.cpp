/*
 * Turns a database file, a pack folder or a single level file into a LevelsDatabase, and writes
 * such a file back. Open decides which of the three it was given; the first two go to Load, which
 * drives a Loading object to its end. Loading's constructor checks the whole list before a level
 * is read, Step then reads levels a few at a time, and Finish hands over the result. The three
 * share `result`: while it is null, the load has been refused or has already been handed over.
 * UpdateFewestSwipes goes the other way, changing one level's count in the database beside it
 * through ToJson.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "grid/JsonReader.h"
#include "grid/LevelFile.h"
#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"
#include "platform/storage/AtomicFile.h"

namespace railslide {

namespace {

namespace fs = std::filesystem;

// The level file an entry names, or an empty path (and a failure) when the name is absolute or
// leads, through ".." or a symbolic link, out of the database's folder.
fs::path LevelPath(JsonReader& reader, const fs::path& folder, const std::string& name, const std::string& entry) {
    const std::string quoted = "\"" + name + "\"";
    // A NUL inside the name would end it early in system calls that take C strings, so the path
    // checked and the path opened could differ.
    if (name.empty() || name.find('\0') != std::string::npos) {
        reader.Fail(entry + " has an invalid level path");
        return {};
    }
    const fs::path relative(name);
    // This has to come before the join below: operator/ drops the folder when its right side is
    // absolute. On Windows it also catches a drive without a slash, such as "C:level".
    if (relative.has_root_path()) {
        reader.Fail(entry + " level path " + quoted + " is absolute");
        return {};
    }
    std::error_code ec;
    // weakly_canonical follows symbolic links in the part of the path that exists and tidies the
    // rest as text, so a level file that is missing still passes here. Both sides are resolved the
    // same way, otherwise a folder that is itself reached through a link would seem to lie
    // elsewhere.
    const fs::path home = fs::weakly_canonical(folder, ec);
    const fs::path target = ec ? fs::path() : fs::weakly_canonical(folder / relative, ec);
    if (ec) {
        reader.Fail(entry + " level path " + quoted + " cannot be resolved (" + ec.message() + ")");
        return {};
    }
    // With home /packs/a, a target of /packs/b/1 gives "../b/1", whose first element is "..", and
    // is refused. Elements are compared whole, so a file named "..x" inside the folder passes. An
    // empty result means no relative path exists, and "." is the folder itself.
    const fs::path inside = target.lexically_relative(home);
    if (inside.empty() || inside == "." || *inside.begin() == "..") {
        reader.Fail(entry + " level path " + quoted + " leaves the database folder");
        return {};
    }
    // The path goes back as the entry spells it, not in its resolved form.
    return folder / relative;
}

}  // namespace

// The constructor admits at most MaxPackLevels entries, so a single Step of that size reads them
// all or stops at the first refusal.
DatabaseLoadResult LevelsDatabase::Load(const fs::path& databaseFile, std::size_t solveStates, std::size_t packSolveStates) {
    Loading loading(databaseFile, solveStates, packSolveStates);
    while (!loading.Step(MaxPackLevels)) {
    }
    return loading.Finish();
}

// `result` is created only at the very end, so each early return leaves it null. Step then reports
// that it is done, and Finish returns the error instead of a database.
LevelsDatabase::Loading::Loading(const fs::path& databaseFile, std::size_t solveStates, std::size_t packSolveStates)
    : solveStates(solveStates), packSolveStates(packSolveStates) {
    using nlohmann::json;
    JsonReader reader(databaseFile.string());
    json root;
    if (!reader.ReadFile(databaseFile, root) || !reader.Object(root, "the database")) {
        Refuse(reader.Error());
        return;
    }
    const json* list = reader.Field(root, "database");
    if (!list || !reader.Array(*list, "database")) {
        Refuse(reader.Error());
        return;
    }
    if (list->empty()) {
        reader.Fail("the database has no levels");
        Refuse(reader.Error());
        return;
    }
    if (list->size() > MaxPackLevels) {
        reader.Fail("the database lists " + std::to_string(list->size()) + " levels, more than the " +
                    std::to_string(MaxPackLevels) + " a pack may hold");
        Refuse(reader.Error());
        return;
    }

    // A bare file name has no parent path; "." keeps the level paths relative to the working
    // directory.
    const fs::path folder = databaseFile.has_parent_path() ? databaseFile.parent_path() : fs::path(".");
    // The whole list is checked, and the pack's size added up, before any level is read.
    entries.reserve(list->size());
    std::uintmax_t packBytes = 0;
    for (std::size_t position = 0; position < list->size(); ++position) {
        // Numbers in the file count from 1, so the entry at position 0 must say 1 and the one at
        // position 4 must say 5.
        const int expected = static_cast<int>(position) + 1;
        const std::string entry = "database entry " + std::to_string(expected);
        const json& item = (*list)[position];
        if (!reader.Object(item, entry)) {
            Refuse(reader.Error());
            return;
        }

        std::int32_t number = 0;
        const json* field = reader.Field(item, "number", entry);
        if (!field || !reader.Int(*field, "number of " + entry, number)) {
            Refuse(reader.Error());
            return;
        }
        // The game knows a level only by its place in the list; a number out of step with it
        // means the file was edited by hand and no longer says what its author thinks it says.
        if (number != expected) {
            reader.Fail(entry + " has number " + std::to_string(number) + ", expected " + std::to_string(expected));
            Refuse(reader.Error());
            return;
        }

        std::string name;
        field = reader.Field(item, "level", entry);
        if (!field || !reader.String(*field, "level of " + entry, name)) {
            Refuse(reader.Error());
            return;
        }
        const fs::path levelFile = LevelPath(reader, folder, name, entry);
        if (!reader.Ok()) {
            Refuse(reader.Error());
            return;
        }

        // Left empty when the file gives no count, which is what later lets Step search for one.
        std::optional<int> fewest;
        if (item.is_object() && item.contains("fewestSwipes")) {
            std::int32_t swipes = 0;
            const std::string name = "fewestSwipes of " + entry;
            if (!reader.Int(item["fewestSwipes"], name, swipes)) {
                Refuse(reader.Error());
                return;
            }
            // Zero is refused along with negative numbers: a count in the file means at least one
            // swipe.
            if (swipes < 1) {
                reader.Fail(name + " is " + std::to_string(swipes) + ", expected a positive whole number");
                Refuse(reader.Error());
                return;
            }
            fewest = swipes;
        }

        // A size that cannot be read adds nothing to the sum and does not refuse the pack here;
        // Step still has to load that file.
        std::error_code ec;
        const std::uintmax_t bytes = fs::file_size(levelFile, ec);
        if (!ec) {
            packBytes += bytes;
            // Checked after each addition, so the message names the entry that crossed the limit.
            // The shift by 20 turns bytes into MiB: 8388608 >> 20 is 8.
            if (packBytes > MaxPackBytes) {
                reader.Fail(entry + " brings the level files past " + std::to_string(MaxPackBytes >> 20) +
                            " MiB, more than a pack may hold");
                Refuse(reader.Error());
                return;
            }
        }
        entries.push_back({levelFile, fewest});
    }

    // From here on a non-null `result` means that the list was accepted and levels may be read
    // into it.
    result = std::make_unique<LevelsDatabase>();
    result->database.reserve(entries.size());
}

// Reads up to `levels` further entries and returns true once there is nothing left to do, whether
// because all were read or because one was refused. A call with 0 makes no progress, so a loop
// must pass at least 1.
bool LevelsDatabase::Loading::Step(std::size_t levels) {
    for (std::size_t read = 0; result && next < entries.size() && read < levels; ++read) {
        Entry& entry = entries[next++];
        LevelLoadResult level = LevelFile::Load(entry.file);
        if (!level) {
            Refuse(level.error);
            break;
        }
        // Each level may use solveStates, cut down to what remains of the pack's budget. With 1000
        // per level and 2500 for the pack, levels that use up their caps get 1000, 1000, 500 and
        // then 0, and a cap of 0 skips the search.
        const std::size_t cap = std::min(solveStates, packSolveStates - searched);
        if (!entry.fewest && cap > 0) {
            // A designer's pack may not say; a quick search tells, a long one is not waited for.
            const SolveResult solved = LevelSolver::Solve(*level.level, SolveLimits{cap, true, nullptr});
            // Clamped to the cap so that `searched` cannot pass packSolveStates; the unsigned
            // subtraction above would otherwise wrap round to a huge budget.
            searched += std::min(solved.states, cap);
            // A solution that is not proven might not be the shortest, so it gives no count. An
            // empty one would give 0, which the constructor refuses in a file.
            if (solved.outcome == SolveResult::Outcome::Solved && solved.proven && !solved.swipes.empty()) {
                entry.fewest = static_cast<int>(solved.swipes.size());
            }
        }
        // Levels are added in list order with no gaps, so this equals the number the constructor
        // checked for the same entry.
        const int number = static_cast<int>(result->database.size()) + 1;
        LevelDBItem& added = result->database.emplace_back(number, std::make_unique<Level>(std::move(*level.level)));
        added.fewestSwipes = entry.fewest;
    }
    return !result || next >= entries.size();
}

// Reads whatever Step has not yet read, so it may be called at any point. It moves the database
// out, so a second call returns no database.
DatabaseLoadResult LevelsDatabase::Loading::Finish() {
    while (!Step(MaxPackLevels)) {
    }
    if (!result) return {nullptr, error};
    return {std::move(result), {}, searched};
}

// The level gets number 1, as in a list of one. With solveStates at 0 no search runs and the count
// stays empty.
std::unique_ptr<LevelsDatabase> LevelsDatabase::OfOneLevel(Level level, std::size_t solveStates) {
    LevelDBItem item(1, std::make_unique<Level>(std::move(level)));
    if (solveStates > 0) {
        const SolveResult solved = LevelSolver::Solve(*item.level, SolveLimits{solveStates, true, nullptr});
        if (solved.outcome == SolveResult::Outcome::Solved && solved.proven && !solved.swipes.empty()) {
            item.fewestSwipes = static_cast<int>(solved.swipes.size());
        }
    }
    auto result = std::make_unique<LevelsDatabase>();
    result->database.push_back(std::move(item));
    return result;
}

DatabaseLoadResult LevelsDatabase::Open(const fs::path& path, std::size_t solveStates) {
    std::error_code ec;
    // With an error code, is_directory answers false for a path that does not exist instead of
    // throwing, so such a path goes on to ReadFile, whose error is returned.
    if (fs::is_directory(path, ec)) {
        const fs::path database = path / DatabaseFileName;
        if (!fs::exists(database, ec)) {
            return {nullptr, path.string() + ": the folder has no " + DatabaseFileName + ", so it is not a pack"};
        }
        return Load(database, solveStates);
    }

    JsonReader reader(path.string());
    nlohmann::json root;
    if (!reader.ReadFile(path, root)) return {nullptr, reader.Error()};
    // The parsed text serves only to tell the kinds of file apart; the loaders below read the file
    // again. A "database" key decides first, even if "size" or "items" is there too.
    if (root.is_object() && root.contains("database")) return Load(path, solveStates);
    // Either key is enough to count as a level file; whether the level is whole is for
    // LevelFile::Load to judge.
    if (!root.is_object() || !(root.contains("size") || root.contains("items"))) {
        return {nullptr, path.string() + ": neither a levels database (an object with a \"database\" list) nor a "
                                         "level file (an object with the level's \"size\" and \"items\")"};
    }

    LevelLoadResult level = LevelFile::Load(path);
    if (!level) return {nullptr, level.error};
    return {OfOneLevel(std::move(*level.level), solveStates), {}};
}

// Numbers come from the position, so the output keeps the order that Load insists on. The level
// name goes through the JSON library, which escapes quotes and backslashes.
std::string LevelsDatabase::ToJson(const std::vector<FileEntry>& entries) {
    std::string out = "{\n  \"database\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The comma goes in front of each entry but the first, so none trails after the last. With
        // no entries the list closes at once as "[]".
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"number\": " + std::to_string(i + 1) + ", \"level\": " + nlohmann::json(entries[i].level).dump();
        if (entries[i].fewestSwipes) out += ", \"fewestSwipes\": " + std::to_string(*entries[i].fewestSwipes);
        out += "}";
    }
    return out + (entries.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

// The returned text is meant for the user and covers success and failure alike. It is empty when
// there is no database beside the level, when the level's path cannot be resolved, or when the
// database does not list it. An empty `fewest` removes the count.
std::string LevelsDatabase::UpdateFewestSwipes(const fs::path& levelFile, std::optional<int> fewest) {
    const fs::path folder = levelFile.has_parent_path() ? levelFile.parent_path() : fs::path(".");
    const fs::path databaseFile = folder / DatabaseFileName;
    std::error_code ec;
    if (!fs::exists(databaseFile, ec)) return {};
    // Resolved once here and per entry below, so that different spellings of one file compare
    // equal.
    const fs::path target = fs::weakly_canonical(levelFile, ec);
    if (ec) return {};

    JsonReader reader(databaseFile.string());
    nlohmann::json root;
    std::vector<FileEntry> entries;
    std::vector<int> listed;
    if (reader.ReadFile(databaseFile, root) && reader.Object(root, "the database")) {
        const nlohmann::json* list = reader.Field(root, "database");
        if (list && reader.Array(*list, "database")) {
            for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
                const std::string entry = "database entry " + std::to_string(i + 1);
                const nlohmann::json& item = (*list)[i];
                // Added before its fields are read, so entries[i] stays in step with the number i
                // + 1. All entries are gathered, not just the matching ones, because the new file
                // is written from them alone.
                FileEntry& read = entries.emplace_back();
                const nlohmann::json* name = reader.Object(item, entry) ? reader.Field(item, "level", entry) : nullptr;
                // Leaving early keeps the reader's failure, and the check after the loop turns it
                // into the message, so a half-read list is never written.
                if (!name || !reader.String(*name, "level of " + entry, read.level)) break;
                if (item.contains("fewestSwipes") && item["fewestSwipes"].is_number_integer()) {
                    read.fewestSwipes = item["fewestSwipes"].get<int>();
                }
                const fs::path named = fs::weakly_canonical(folder / read.level, ec);
                // A level may be listed more than once; each place is noted by its number and gets
                // the new count.
                if (!ec && named == target) listed.push_back(static_cast<int>(i) + 1);
            }
        }
    }
    if (!reader.Ok()) return DatabaseFileName + std::string(" not updated: ") + reader.Error();
    if (listed.empty()) return {};
    // Written only over a database the game reads, so that a count never hides a broken pack.
    if (const DatabaseLoadResult loaded = Load(databaseFile, 0); !loaded) {
        return DatabaseFileName + std::string(" not updated: ") + loaded.error;
    }
    for (const int number : listed) entries[static_cast<std::size_t>(number - 1)].fewestSwipes = fewest;
    std::string error;
    if (!platform::WriteFileAtomically(databaseFile, ToJson(entries), &error)) {
        return DatabaseFileName + std::string(" not updated: ") + error;
    }
    std::string said = DatabaseFileName + std::string(": level ");
    // For listed numbers 2 and 5 and a count of 7 the text ends "level 2 and 5 now counts 7
    // swipes".
    for (std::size_t i = 0; i < listed.size(); ++i) said += (i ? " and " : "") + std::to_string(listed[i]);
    return said + (fewest ? " now counts " + std::to_string(*fewest) + (*fewest == 1 ? " swipe" : " swipes")
                          : " has no count until the game finds one");
}

}  // namespace railslide
