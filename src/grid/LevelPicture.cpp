/*
 * Converts between text pictures and Level grids through one table that pairs each character with
 * a cell type and a mark. The string form of Parse only splits at newlines; the row form trims,
 * checks the size and fills items and extraProps, and hands the level over once the last cell has
 * passed. Draw searches the same table by value instead of by character. A character added to the
 * table must also go into the list spelled out in Parse's error text.
 */
#include "grid/LevelPicture.h"

#include <algorithm>
#include <cstdint>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Rulebook.h"

namespace railslide {

namespace {

struct Glyph {
    char c;
    CellType type;
    ExtraProperty mark;
};

// Order matters to Draw, which takes the first entry matching type and mark: '=' must stay ahead
// of S and F, which share its pair, or bare road would be drawn as an end.
constexpr Glyph glyphs[] = {
    {'.', CellType::Empty, ExtraProperty::Normal},   {'o', CellType::Movable, ExtraProperty::Normal},
    {'=', CellType::Rails, ExtraProperty::Normal},   {'#', CellType::Static, ExtraProperty::Normal},
    {'G', CellType::Rails, ExtraProperty::Gold},     {'M', CellType::Rails, ExtraProperty::Mine},
    {'g', CellType::Movable, ExtraProperty::Gold},   {'m', CellType::Movable, ExtraProperty::Mine},
    {'@', CellType::Empty, ExtraProperty::Mine},     {'S', CellType::Rails, ExtraProperty::Normal},
    {'F', CellType::Rails, ExtraProperty::Normal},
};

const Glyph* Find(char c) {
    for (const Glyph& glyph : glyphs) {
        if (glyph.c == c) return &glyph;
    }
    return nullptr;
}

// Only the end is trimmed. A leading space still counts as a cell, and Parse then refuses it as
// unknown.
std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

std::string Printable(char c) {
    // Unsigned, so that a byte above 0x7f gives valid indices into hex where char is signed: 0xC3
    // takes digits 12 and 3, "byte 0xc3". A space, 0x20, falls below the quoted range and is
    // spelled out as well.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
    static constexpr char hex[] = "0123456789abcdef";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
}

}  // namespace

PictureParseResult LevelPicture::Parse(std::string_view text) {
    std::vector<std::string_view> rows;
    std::size_t begin = 0;
    // With <=, text ending in a newline yields one last empty row, and empty text a single one;
    // the other Parse drops both.
    while (begin <= text.size()) {
        const std::size_t end = text.find('\n', begin);
        rows.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return Parse(rows);
}

PictureParseResult LevelPicture::Parse(const std::vector<std::string_view>& lines) {
    std::vector<std::string_view> rows;
    // Trimming comes first so that a line of spaces counts as blank. The rows are views into the
    // caller's text, which must outlive the call.
    for (std::string_view line : lines) rows.push_back(TrimEnd(line));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::size_t first = 0;
    while (first < rows.size() && rows[first].empty()) ++first;
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first));

    PictureParseResult result;
    // Moves result out, so a caller has to return at once; level is still unset then, which makes
    // the result test false.
    const auto fail = [&result](std::string why) {
        result.error = std::move(why);
        return std::move(result);
    };
    if (rows.empty()) return fail("the picture is empty");
    const std::size_t width = rows.front().size();
    const auto inRange = [](std::size_t side) {
        // Clamped before the cast: a huge length could otherwise wrap to an int that looks in
        // range.
        return Rulebook::IsSideInRange(static_cast<int>(std::min<std::size_t>(side, Rulebook::MaxSide + 1)));
    };
    if (!inRange(rows.size()) || !inRange(width)) {
        return fail("the picture is " + std::to_string(width) + " by " + std::to_string(rows.size()) +
                    " cells; a level has at most " + std::to_string(Rulebook::MaxSide) + " either way");
    }

    Level level;
    level.size = Index2(static_cast<int>(width), static_cast<int>(rows.size()));
    // Indexed [x].ints[row], one zeroed column per x; extraProps copies the shape, so the writes
    // below stay in bounds.
    level.items.assign(width, Level::IntArray(std::vector<std::int32_t>(rows.size())));
    level.extraProps = level.items;
    for (int row = 0; row < level.size.y; ++row) {
        // Picture rows run top to bottom, grid rows bottom to top.
        const int line = level.size.y - 1 - row;
        const std::string_view text = rows[static_cast<std::size_t>(line)];
        if (text.size() != width) {
            // Rows are numbered from 1 at the first line kept, not counting blank lines dropped
            // above. As reading goes from the bottom up, the lowest faulty row is the one
            // reported.
            return fail("picture row " + std::to_string(line + 1) + " has " + std::to_string(text.size()) +
                        " cells, the first row has " + std::to_string(width));
        }
        for (int x = 0; x < level.size.x; ++x) {
            const char c = text[static_cast<std::size_t>(x)];
            const Glyph* glyph = Find(c);
            if (!glyph) {
                return fail("picture row " + std::to_string(line + 1) + " column " + std::to_string(x + 1) +
                            ": unknown character " + Printable(c) + " (use . o = # G M g m @ S F)");
            }
            if (c == 'S') level.start = Index2(x, row);
            if (c == 'F') level.finish = Index2(x, row);
            level.items[x].ints[row] = static_cast<std::int32_t>(glyph->type);
            level.extraProps[x].ints[row] = static_cast<std::int32_t>(glyph->mark);
        }
    }
    level.itemsShuffled = level.items;
    result.level = std::move(level);
    return result;
}

std::vector<std::string> LevelPicture::Draw(const Level& level, const std::vector<Level::IntArray>& layout) {
    std::vector<std::string> rows;
    for (int row = level.size.y - 1; row >= 0; --row) {
        std::string line;
        for (int x = 0; x < level.size.x; ++x) {
            const auto cell = [x, row](const std::vector<Level::IntArray>& columns) -> std::int32_t {
                // -1 stands for a cell the arrays lack, so a layout smaller than level.size is
                // never read out of bounds.
                if (static_cast<std::size_t>(x) >= columns.size()) return -1;
                const auto& ints = columns[static_cast<std::size_t>(x)].ints;
                return static_cast<std::size_t>(row) < ints.size() ? ints[static_cast<std::size_t>(row)] : -1;
            };
            const std::int32_t type = cell(layout);
            // Marks belong to the grid cell, whichever layout is drawn: a plain tile lying on a
            // gold cell shows as g.
            const std::int32_t mark = cell(level.extraProps);
            // Stays '?' for a pair outside the table, such as a fixed tile with gold; Parse
            // refuses that character.
            char c = '?';
            for (const Glyph& glyph : glyphs) {
                if (static_cast<std::int32_t>(glyph.type) == type && static_cast<std::int32_t>(glyph.mark) == mark) {
                    c = glyph.c;
                    break;
                }
            }
            // Only a checked level has its ends; an unchecked one holds (0, 0) for both.
            if (level.isLevelCorrect && c == '=' && Index2(x, row) == level.start) c = 'S';
            // Where both ends are one cell, S stands, since c is no longer '='.
            if (level.isLevelCorrect && c == '=' && Index2(x, row) == level.finish) c = 'F';
            line += c;
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace railslide
