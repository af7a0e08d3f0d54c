/*
 * Edits and checks a pack: a folder with a database file that lists level files in order. RunPack
 * picks the action; the actions on an existing pack open it into memory, change the database
 * there, and write the list back in one go. Level files are written before the list that names
 * them and deleted after the list that drops them, so the list should not point at a file that is
 * gone. The actions give -1 for bad usage, which RunPack turns into the usage text.
 */
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelsTool.h"
#include "grid/JsonReader.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelFile.h"
#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"
#include "platform/storage/AtomicFile.h"

namespace railslide::tools {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view DatabaseName = "database.json";

// A pack as the tool edits it: the database with its levels, and the file each level came from
// (keyed by the level, which keeps its address while the database moves its entries about).
struct Pack {
    fs::path folder;
    std::unique_ptr<LevelsDatabase> database;
    // SavePack looks up each level here with at(), which throws for an unknown one, so a level
    // needs its name before the pack is saved. The entry of a removed level may stay, as only
    // levels still in the database are looked up.
    std::map<const Level*, std::string> names;

    fs::path File() const { return folder / DatabaseName; }
};

// The count a pack may store: only the proven fewest. A longer answer would tell the player a
// best that they can beat.
std::optional<int> ProvenCount(const SolveResult& solved) {
    // A proven answer of 12 swipes gives 12. One that is unproven, or that needs no swipes, gives
    // no count.
    if (solved.outcome != SolveResult::Outcome::Solved || !solved.proven || solved.swipes.empty()) return std::nullopt;
    return static_cast<int>(solved.swipes.size());
}

// Reads the file twice: once as raw JSON, for the file names and to spot an empty list, and once
// through the game's reader for the levels. Gives nothing after writing why to `err`.
std::optional<Pack> OpenPack(const std::string& folder, std::ostream& err) {
    Pack pack{folder, std::make_unique<LevelsDatabase>(), {}};
    JsonReader reader(pack.File().string());
    nlohmann::json root;
    if (!reader.ReadFile(pack.File(), root) || !reader.Object(root, "the database")) {
        err << reader.Error() << '\n';
        return std::nullopt;
    }
    const nlohmann::json* list = reader.Field(root, "database");
    if (!list || !reader.Array(*list, "database")) {
        err << reader.Error() << '\n';
        return std::nullopt;
    }
    // A new pack has no levels yet, which the game's reader refuses; everything else goes
    // through it, so the pack is checked exactly as the game will check it.
    if (list->empty()) return pack;
    DatabaseLoadResult loaded = LevelsDatabase::Load(pack.File(), 0);
    if (!loaded) {
        err << loaded.error << '\n';
        return std::nullopt;
    }
    pack.database = std::move(loaded.database);
    // Entry i of the raw list is paired with level i of the loaded database, which holds only
    // while Load keeps every entry in file order.
    for (std::size_t i = 0; i < pack.database->Levels().size(); ++i) {
        pack.names[pack.database->Levels()[i].level.get()] = (*list)[i].at("level").get<std::string>();
    }
    return pack;
}

bool SavePack(const Pack& pack, std::ostream& err) {
    std::vector<LevelsDatabase::FileEntry> entries;
    for (const LevelDBItem& item : pack.database->Levels()) {
        // Removing leaves the numbers behind it as they were; the file numbers by position.
        entries.push_back({pack.names.at(item.level.get()), item.fewestSwipes});
    }
    std::string error;
    LevelFile::SweepTemporaries(pack.File());
    if (platform::WriteFileAtomically(pack.File(), LevelsDatabase::ToJson(entries), &error)) return true;
    err << error << '\n';
    return false;
}

// Numbers start at 1. In a pack of three, "0", "4" and "x" are all refused, and in an empty pack
// every number is, with "no levels" as the reason.
std::optional<int> LevelNumber(const Pack& pack, const std::string& text, std::ostream& err) {
    const auto value = ParseWhole(text);
    const int count = pack.database->LevelsAmount();
    if (!value || *value < 1 || *value > static_cast<std::uint64_t>(count)) {
        err << pack.File().string() << ": no level \"" << text << "\"; the pack has "
            << (count == 0 ? "no levels" : "levels 1 to " + std::to_string(count)) << '\n';
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The folder and --force, in either order; -1 for anything else, which is a usage error.
int PackNew(Arguments args, std::ostream& out, std::ostream& err) {
    std::optional<fs::path> named;
    bool force = false;
    for (const std::string& arg : args) {
        // A second --force falls through to the last branch, since it cannot be a folder name
        // either, and so does a second folder.
        if (arg == "--force" && !force) {
            force = true;
        } else if (!named && !arg.starts_with("--")) {
            named = arg;
        } else {
            return -1;
        }
    }
    if (!named) return -1;
    const fs::path folder = *named;
    const fs::path file = folder / DatabaseName;
    // The question is about the database file and not the folder, so a pack can be made in a
    // folder that already exists.
    if (!MayWrite(file.string(), force, err)) return ExitUnusable;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string error;
    // When the folder could not be made the write is not tried, and the message then takes its
    // reason from `ec` instead of `error`.
    if (ec || !platform::WriteFileAtomically(file, LevelsDatabase::ToJson({}), &error)) {
        err << folder.string() << ": cannot make the pack (" << (ec ? ec.message() : error) << ")\n";
        return ExitUnusable;
    }
    out << file.string() << ": a new pack with no levels\n";
    return ExitOk;
}

// Needs the folder and at least one level file in `args`, which RunPack makes sure of. It works in
// two passes: the first only reads and checks, the second writes.
int PackAdd(Arguments args, std::ostream& out, std::ostream& err) {
    std::optional<Pack> pack = OpenPack(args[0], err);
    if (!pack) return ExitUnusable;
    // Every level is read and checked before the pack changes, so a bad one adds none.
    std::vector<Level> levels;
    // Runs parallel to `levels`: counts[i] belongs to levels[i], so both must grow together.
    std::vector<std::optional<int>> counts;
    for (const std::string& name : args.subspan(1)) {
        LevelLoadResult loaded = LevelFile::Load(name);
        if (!loaded) {
            err << loaded.error << '\n';
            return ExitLevelFailed;
        }
        // The check runs on a copy, so whatever CheckLevel sets does not reach the level that is
        // stored.
        Level checked = *loaded.level;
        checked.CheckLevel();
        if (!checked.isLevelCorrect) {
            err << name << ": " << checked.errorString << '\n';
            return ExitLevelFailed;
        }
        // Starts empty and is filled by CannotBeWon, whose search is then reused for the tests
        // below. A search that gave up does not keep a level out; the level is just stored without
        // a count.
        std::optional<SolveResult> search;
        if (const std::string why = LevelAuthoring::CannotBeWon(*loaded.level, search); !why.empty()) {
            err << name << ": cannot be won: " << why << '\n';
            return ExitLevelFailed;
        }
        if (search->outcome == SolveResult::Outcome::Solved && search->swipes.empty()) {
            err << name << ": the road is complete at the start; shuffle it again with another seed\n";
            return ExitLevelFailed;
        }
        counts.push_back(ProvenCount(*search));
        levels.push_back(std::move(*loaded.level));
    }
    std::vector<fs::path> written;
    std::string report;
    // Deletes the level files written so far and gives the exit code, so a failing step can simply
    // return undo(). The database on disk still has its old list at that point.
    const auto undo = [&written] {
        std::error_code ec;
        for (const fs::path& file : written) fs::remove(file, ec);
        return ExitUnusable;
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Level& level = levels[i];
        const int number = pack->database->LevelsAmount() + 1;
        std::string name;
        // The number is a place in the pack, while the name only has to be free. In a pack of
        // three where level_004.json is taken, the new level is number 4 in level_005.json.
        for (int n = number;; ++n) {
            char text[32];
            std::snprintf(text, sizeof text, "level_%03d.json", n);
            name = text;
            // Looks at the link itself and not its target, so a dangling symbolic link counts as
            // taken and is not written through.
            if (!fs::exists(fs::symlink_status(pack->folder / name))) break;
        }
        if (!SaveLevel(level, (pack->folder / name).string(), err)) return undo();
        // Noted only after the save succeeded, so undo never deletes a file this run did not
        // write.
        written.push_back(pack->folder / name);
        // Moves the level out of `levels`, so it has to come after SaveLevel. The name is then
        // filed under the heap address, which stays the same when the item itself is moved into
        // the database.
        LevelDBItem item(number, std::make_unique<Level>(std::move(level)));
        item.fewestSwipes = counts[i];
        pack->names[item.level.get()] = name;
        pack->database->Add(std::move(item));
        // Held back until the pack is saved, so nothing is reported as added that undo then takes
        // away.
        report += pack->File().string() + ": level " + std::to_string(number) + " is " + name + "\n";
    }
    if (!SavePack(*pack, err)) return undo();
    out << report;
    return ExitOk;
}

int PackRemove(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return -1;
    std::optional<Pack> pack = OpenPack(args[0], err);
    if (!pack) return ExitUnusable;
    const std::optional<int> number = LevelNumber(*pack, args[1], err);
    if (!number) return ExitUnusable;
    // Copied before the removal, after which the number no longer leads to this level.
    const std::string name = pack->names.at(pack->database->GetLevelDBItem(*number)->level.get());
    pack->database->RemoveLevel(*number);
    // The list goes first: if the save fails, the level file is still there and the old list still
    // holds.
    if (!SavePack(*pack, err)) return ExitUnusable;
    std::error_code ec;
    fs::remove(pack->folder / name, ec);
    out << pack->File().string() << ": removed level " << *number << " (" << name << ")\n";
    return ExitOk;
}

int PackMove(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3 || (args[2] != "up" && args[2] != "down")) return -1;
    std::optional<Pack> pack = OpenPack(args[0], err);
    if (!pack) return ExitUnusable;
    const std::optional<int> number = LevelNumber(*pack, args[1], err);
    if (!number) return ExitUnusable;
    const bool up = args[2] == "up";
    // The move is refused at the ends of the list: the first level cannot go up, nor the last one
    // down. Otherwise level 3 moved up becomes level 2.
    if (!(up ? pack->database->MoveUp(*number) : pack->database->MoveDown(*number))) {
        err << pack->File().string() << ": level " << *number << " is already the " << (up ? "first" : "last") << '\n';
        return ExitUnusable;
    }
    if (!SavePack(*pack, err)) return ExitUnusable;
    out << pack->File().string() << ": level " << *number << " is now level " << (up ? *number - 1 : *number + 1)
        << '\n';
    return ExitOk;
}

// Goes through every level even after a failure, printing one line for each. Without --write
// nothing on disk changes.
int PackCheck(Arguments args, std::ostream& out, std::ostream& err) {
    const bool write = args.size() == 2 && args[1] == "--write";
    if (args.size() != 1 && !write) return -1;
    std::optional<Pack> pack = OpenPack(args[0], err);
    if (!pack) return ExitUnusable;
    if (pack->database->LevelsAmount() == 0) {
        out << pack->File().string() << ": no levels yet; the game needs at least one\n";
        return ExitLevelFailed;
    }
    int result = ExitOk;
    // A failed level always sets the result, while giving up sets it only if nothing went wrong
    // before. One level that gave up and one that failed therefore give ExitLevelFailed in either
    // order.
    const auto fail = [&result] { result = ExitLevelFailed; };
    bool rewrite = false;
    for (int number = 1; number <= pack->database->LevelsAmount(); ++number) {
        LevelDBItem& item = *pack->database->GetLevelDBItem(number);
        const Level& level = *item.level;
        out << "level " << item.Number() << " (" << pack->names.at(&level) << "): ";
        if (!level.isLevelCorrect) {
            out << level.errorString << '\n';
            fail();
            continue;
        }
        std::optional<SolveResult> search;
        if (const std::string why = LevelAuthoring::CannotBeWon(level, search); !why.empty()) {
            out << "cannot be won: " << why << '\n';
            fail();
            continue;
        }
        const SolveResult& solved = *search;
        if (solved.outcome != SolveResult::Outcome::Solved) {
            out << "gave up after " << solved.states << " states\n";
            if (result == ExitOk) result = ExitGaveUp;
            continue;
        }
        const int found = static_cast<int>(solved.swipes.size());
        out << found << (found == 1 ? " swipe" : " swipes");
        // An empty answer means there is nothing to play, so the level fails whatever count is
        // stored.
        if (found == 0) {
            out << ": the road is complete at the start\n";
            fail();
            continue;
        }
        if (!solved.proven) out << " (not proven fewest)";
        // An unproven answer only proves a stored count too high; a proven one settles it.
        const std::optional<int>& stored = item.fewestSwipes;
        // With 10 swipes found, a stored 12 is wrong either way. A stored 9 is wrong only if the
        // 10 is proven, since an unproven answer may not be the shortest.
        const bool wrong = stored && (solved.proven ? *stored != found : *stored > found);
        // The proven count, or nothing, which takes a wrong count out when no proven one can
        // replace it.
        std::optional<int> mended = solved.proven ? std::optional<int>(found) : std::nullopt;
        if (wrong) {
            out << ", but the pack says " << *stored;
            if (write) {
                out << (mended ? "; written" : "; its count taken out");
            } else {
                // A wrong count fails the check only when it is left in place; with --write it is
                // mended and the level passes.
                fail();
            }
        } else if (!stored && mended && write) {
            out << "; written";
        } else {
            // Nothing to mend. Without this, a plausible count beside an unproven answer would be
            // erased below.
            mended = stored;
        }
        if (write && mended != stored) {
            item.fewestSwipes = mended;
            rewrite = true;
        }
        out << '\n';
    }
    // One save after the loop covers every mended count. If it fails, that outweighs the result of
    // the check.
    if (rewrite && !SavePack(*pack, err)) return ExitUnusable;
    return result;
}

}  // namespace

int RunPack(Arguments args, std::ostream& out, std::ostream& err) {
    const std::string_view what = args.empty() ? std::string_view() : std::string_view(args[0]);
    // Stays -1 when no action matches or too few words are given. Real exit codes start at 0, so
    // the two cannot be confused.
    int result = -1;
    if (args.size() >= 2) {
        const Arguments rest = args.subspan(1);
        if (what == "new") {
            result = PackNew(rest, out, err);
        } else if (what == "add" && args.size() >= 3) {
            result = PackAdd(rest, out, err);
        } else if (what == "remove") {
            result = PackRemove(rest, out, err);
        } else if (what == "move") {
            result = PackMove(rest, out, err);
        } else if (what == "check") {
            result = PackCheck(rest, out, err);
        }
    }
    if (result >= 0) return result;
    err << "usage: railslide-levels " << PackUsage << '\n';
    return ExitUnusable;
}

}  // namespace railslide::tools
