/*
 * Turns level JSON into a Level and back. The four loading calls all end in Read, which takes JSON
 * from disk or from memory and hands it to ReadLevel; there each field is checked in turn and the
 * first problem stops the read, its message kept in the JsonReader until Read returns it. One
 * `draft` flag separates the lenient reading from the strict one, which also asks the rulebook.
 * Saving runs the other way: ToJson builds the text, the draft reader must accept that same text,
 * and only then is the disk touched.
 */
#include "grid/LevelFile.h"

#include <nlohmann/json.hpp>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/JsonReader.h"
#include "grid/Rulebook.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace railslide {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The dotted names go into the reader's messages, so a bad number is reported as `size.x` or
// `finish.y`. `out` may already hold a new x when y fails; that does no harm, because Read drops
// the whole level on any failure.
bool ReadIndex2(JsonReader& reader, const json& parent, std::string_view key, Index2& out) {
    const std::string name(key);
    const json* value = reader.Field(parent, key);
    if (!value || !reader.Object(*value, name)) return false;
    const json* x = reader.Field(*value, "x", name);
    if (!x || !reader.Int(*x, name + ".x", out.x)) return false;
    const json* y = reader.Field(*value, "y", name);
    return y && reader.Int(*y, name + ".y", out.y);
}

// One layout: `size`.x columns of `size`.y codes, each accepted by `validCode`.
bool ReadColumns(JsonReader& reader, const json& parent, std::string_view key, Index2 size,
                 bool (*validCode)(std::int64_t), std::string_view codes, std::vector<Level::IntArray>& out) {
    // Needs a `size` already known to be positive: a negative side cast to std::size_t would
    // become a huge expected count. For a 4 by 5 level the field must hold 4 columns of 5 codes
    // each.
    const std::string name(key);
    const json* value = reader.Field(parent, key);
    if (!value || !reader.Array(*value, name)) return false;
    if (value->size() != static_cast<std::size_t>(size.x)) {
        return reader.Fail(name + " has " + std::to_string(value->size()) + " columns, expected " + std::to_string(size.x));
    }
    // Columns are appended below, so whatever the level held before has to go first.
    out.clear();
    out.reserve(value->size());
    for (std::size_t x = 0; x < value->size(); ++x) {
        const std::string column = name + " column " + std::to_string(x);
        const json& entry = (*value)[x];
        if (!reader.Object(entry, column)) return false;
        const json* ints = reader.Field(entry, "ints", column);
        if (!ints || !reader.Array(*ints, column + " ints")) return false;
        if (ints->size() != static_cast<std::size_t>(size.y)) {
            return reader.Fail(column + " has " + std::to_string(ints->size()) + " codes, expected " + std::to_string(size.y));
        }
        Level::IntArray cells;
        cells.ints.reserve(ints->size());
        for (std::size_t y = 0; y < ints->size(); ++y) {
            // Columns and rows count from 0 in messages: a 7 at items[2].ints[3] gives "items
            // column 2 row 3 has code 7, expected 0..3".
            const std::string cell = column + " row " + std::to_string(y);
            std::int32_t code = 0;
            if (!reader.Int((*ints)[y], cell, code)) return false;
            if (!validCode(code)) {
                return reader.Fail(cell + " has code " + std::to_string(code) + ", expected " + std::string(codes));
            }
            cells.ints.push_back(code);
        }
        out.push_back(std::move(cells));
    }
    return true;
}

// A draft may lack what `check --write` fills in, and its entrance and exit may be anywhere:
// the check is there to find them.
bool ReadLevel(JsonReader& reader, const json& root, Level& level, bool draft) {
    if (!reader.Object(root, "the level")) return false;
    // For a strict read this is true for every key, so a missing field still goes to the reader
    // and fails there. For a draft a missing key is skipped and the Level keeps its initial value,
    // but a key that is there must still have the right type.
    const auto present = [&](std::string_view key) { return !draft || root.contains(key); };
    const json* field = nullptr;
    if (present("isLevelCorrect")) {
        field = reader.Field(root, "isLevelCorrect");
        if (!field || !reader.Bool(*field, "isLevelCorrect", level.isLevelCorrect)) return false;
    }
    field = reader.Field(root, "needUpdateShuffle");
    if (!field || !reader.Bool(*field, "needUpdateShuffle", level.needUpdateShuffle)) return false;

    // Size comes before the layouts because their columns and rows are counted against it, and its
    // range is settled before anything is allocated from the file's layouts.
    if (!ReadIndex2(reader, root, "size", level.size)) return false;
    const Index2 size = level.size;
    for (const auto& [component, value] : {std::pair{"size.x", size.x}, std::pair{"size.y", size.y}}) {
        if (!Rulebook::IsSideInRange(value)) {
            return reader.Fail(std::string(component) + " is " + std::to_string(value) + ", expected 1.." +
                               std::to_string(Rulebook::MaxSide));
        }
    }

    if (!ReadColumns(reader, root, "items", size, IsCellTypeCode, "0..3", level.items) ||
        !ReadColumns(reader, root, "itemsShuffled", size, IsCellTypeCode, "0..3", level.itemsShuffled) ||
        !ReadColumns(reader, root, "extraProps", size, IsExtraPropertyCode, "0..2", level.extraProps)) {
        return false;
    }

    // Only the shape of the two cells is checked in this loop: coordinates off the grid pass it.
    for (const auto& [key, cell] : {std::pair{"start", &level.start}, std::pair{"finish", &level.finish}}) {
        if (present(key) && !ReadIndex2(reader, root, key, *cell)) return false;
    }
    if (present("errorString")) {
        field = reader.Field(root, "errorString");
        if (!field || !reader.String(*field, "errorString", level.errorString)) return false;
    }
    if (draft) return true;
    // The game plays what it reads, so a level it cannot play is refused here, naming the file,
    // rather than when the player reaches it.
    if (const std::string why = Rulebook::Refusal(level); !why.empty()) return reader.Fail("cannot be played: " + why);
    return true;
}

// With a `file` the text is ignored; with null the text is parsed and `fileName` serves for
// messages only. A half-filled level never leaves here, since each failure returns nullopt with
// the reader's error.
LevelLoadResult Read(const std::filesystem::path* file, std::string_view text, std::string_view fileName, bool draft) {
    JsonReader reader{std::string(fileName)};
    json root;
    if (!(file ? reader.ReadFile(*file, root) : reader.Parse(text, root))) return {std::nullopt, reader.Error()};
    Level level;
    if (!ReadLevel(reader, root, level, draft)) return {std::nullopt, reader.Error()};
    return {std::move(level), {}};
}

// Starting from an explicit array matters for a level without columns: a default-constructed value
// would be written as null instead of [].
ordered_json Columns(const std::vector<Level::IntArray>& columns) {
    ordered_json out = ordered_json::array();
    for (const Level::IntArray& column : columns) out.push_back({{"ints", column.ints}});
    return out;
}

ordered_json Cell(Index2 cell) { return {{"x", cell.x}, {"y", cell.y}}; }

// Compact, but with the spaces a person expects: {"x": 3, "y": 4}.
std::string Inline(const ordered_json& value) {
    // Recurses through objects and arrays and leaves single values to dump(), which quotes and
    // escapes strings. A column of three codes comes out as {"ints": [0, 1, 2]}, where dump()
    // alone would give {"ints":[0,1,2]}.
    std::string out;
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin()) out += ", ";
            out += ordered_json(it.key()).dump() + ": " + Inline(it.value());
        }
        return out + '}';
    }
    if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Inline(value[i]);
        return out + ']';
    }
    return value.dump();
}

}  // namespace

LevelLoadResult LevelFile::Load(const std::filesystem::path& file) { return Read(&file, {}, file.string(), false); }

LevelLoadResult LevelFile::Parse(std::string_view text, std::string_view fileName) {
    return Read(nullptr, text, fileName, false);
}

LevelLoadResult LevelFile::LoadDraft(const std::filesystem::path& file) {
    SweepTemporaries(file);
    return Read(&file, {}, file.string(), true);
}

void LevelFile::SweepTemporaries(const std::filesystem::path& file) {
    // Zero removed files counts as false, so the log stays quiet when there was nothing to sweep.
    if (const int removed = platform::RemoveStaleTemporaryFiles(file)) {
        platform::Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                            " of an interrupted save of " + file.string());
    }
}

LevelLoadResult LevelFile::ParseDraft(std::string_view text, std::string_view fileName) {
    return Read(nullptr, text, fileName, true);
}

std::string LevelFile::ToJson(const Level& level) {
    // ordered_json keeps the fields as listed here; plain json would sort them by name and move
    // `errorString` to the top.
    const ordered_json fields = {
        {"isLevelCorrect", level.isLevelCorrect},
        {"needUpdateShuffle", level.needUpdateShuffle},
        {"size", Cell(level.size)},
        {"items", Columns(level.items)},
        {"itemsShuffled", Columns(level.itemsShuffled)},
        {"extraProps", Columns(level.extraProps)},
        {"start", Cell(level.start)},
        {"finish", Cell(level.finish)},
        {"errorString", level.errorString},
    };
    // One field per line and one column per line, so that a diff of a level shows the cells.
    std::string out = "{\n";
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        out += "  " + ordered_json(it.key()).dump() + ": ";
        // An empty array takes the other branch and is written as [] on its own line.
        if (it.value().is_array() && !it.value().empty()) {
            out += "[\n";
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                // JSON allows no trailing comma, so the last column, like the last field below,
                // ends with a bare line break.
                out += "    " + Inline(it.value()[i]) + (i + 1 < it.value().size() ? ",\n" : "\n");
            }
            out += "  ]";
        } else {
            out += Inline(it.value());
        }
        out += std::next(it) != fields.end() ? ",\n" : "\n";
    }
    return out + "}\n";
}

bool LevelFile::Save(const Level& level, const std::filesystem::path& file, std::string* error) {
    const std::string text = ToJson(level);
    // Reading the text back catches a level whose layouts disagree with its size: a width of 4
    // with three shuffled columns is refused with "itemsShuffled has 3 columns, expected 4". Being
    // a draft read, it doesn't consult the rulebook, so unplayable levels can be saved. The name
    // passed in makes the message say that the file was not written.
    if (const LevelLoadResult check = ParseDraft(text, file.string() + ": not written"); !check) {
        if (error) *error = check.error;
        return false;
    }
    // Sweeping waits until the level has passed, so a refused save changes nothing in the folder.
    SweepTemporaries(file);
    return platform::WriteFileAtomically(file, text, error);
}

}  // namespace railslide
