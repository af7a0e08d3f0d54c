/*
 * Packs a level into one large number, writes it as base-64 letters with a four-letter check, and
 * reads it back. Fields lists the level as values with their radixes, Write folds the list into a
 * BigNumber from last to first, and Parse takes the values off again from first to last. Later
 * fields depend on earlier ones, since known tiles and marks decide which bits follow, so Fields
 * and Parse must change together. Parse answers for the form of the text; Read adds the rulebook,
 * the validator and a bounded search.
 */
#include "grid/LevelCode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelAuthoring.h"
#include "grid/LevelSolver.h"
#include "grid/Rulebook.h"

namespace railslide {

namespace {

// A letter's position is its digit, so A is 0 and _ is 63. Reordering the letters would change
// what existing codes mean.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint32_t Version = 0;
constexpr std::uint32_t Versions = 4;
// Four letters of six bits carry the 24 bits that Check returns.
constexpr std::size_t CheckLetters = 4;

constexpr std::int32_t Code(CellType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t Code(ExtraProperty mark) { return static_cast<std::int32_t>(mark); }

int Digit(char c) {
    const std::size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A whole number of a few hundred bits, least significant word first: all a code needs is
// to multiply and add, and to divide, by small numbers.
class BigNumber {
public:
    // The product cannot overflow: the largest word times the largest factor plus the largest
    // carry still fits in 64 bits. Adding 0 to an empty number leaves it empty, which is how zero
    // is held.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& word : words) {
            const std::uint64_t product = static_cast<std::uint64_t>(word) * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words.push_back(static_cast<std::uint32_t>(carry));
    }
    // Long division from the top word, leaving the quotient in place and returning the remainder:
    // 14 divided by 4 leaves 3 and returns 2. The divisor must not be 0. Zero words are dropped
    // from the top, because IsZero looks at nothing but whether words remain.
    std::uint32_t Divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t i = words.size(); i-- > 0;) {
            const std::uint64_t part = (rest << 32) | words[i];
            words[i] = static_cast<std::uint32_t>(part / divisor);
            rest = part % divisor;
        }
        while (!words.empty() && words.back() == 0) words.pop_back();
        return static_cast<std::uint32_t>(rest);
    }
    bool IsZero() const { return words.empty(); }

private:
    std::vector<std::uint32_t> words;
};

// The fields of a level, each a value below its radix, in the order they are read back.
struct Field {
    std::uint32_t value;
    std::uint32_t radix;
};

class FieldReader {
public:
    explicit FieldReader(BigNumber number) : number(std::move(number)) {}
    // A radix of 1 leaves one possible value, so nothing is taken from the number; writing such a
    // field multiplies by 1 and adds 0, which matches.
    std::uint32_t Take(std::uint32_t radix) { return radix <= 1 ? 0 : number.Divide(radix); }
    bool AtEnd() const { return number.IsZero(); }

private:
    BigNumber number;
};

// The check is a CRC-32 over the letters, started from a value of this game's own, so a
// code of any other kind fails it too.
std::uint32_t Check(std::string_view letters) {
    std::uint32_t crc = 0x52534C44u;
    for (const char c : letters) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc & 0xFFFFFFu;
}

std::string CheckText(std::string_view letters) {
    const std::uint32_t check = Check(letters);
    std::string text;
    // Highest six bits first, with shifts of 18, 12, 6 and 0. The width is fixed, so leading A
    // letters stay here, unlike in the number before it.
    for (int i = static_cast<int>(CheckLetters) - 1; i >= 0; --i) text += Alphabet[(check >> (6 * i)) & 63];
    return text;
}

// Counts up each column in turn: on a 6 x 7 grid cell (2, 3) is 2 * 7 + 3 = 17, and Parse gets it
// back as 17 / 7 = 2 and 17 % 7 = 3.
std::uint32_t CellIndex(Index2 size, int x, int y) { return static_cast<std::uint32_t>(x * size.y + y); }

// Whether the start's tile at a cell follows from the solved layout and the marks: fixed
// tiles and marked tiles never move, so they stand in the start where they stand solved.
bool StartIsForced(std::int32_t solved, std::int32_t mark) {
    // The solved gap is left out even if it has a mark, as another tile may stand there in the
    // start.
    return solved == Code(CellType::Static) || (solved != Code(CellType::Empty) && mark != Code(ExtraProperty::Normal));
}

// The level as fields. The level's layouts must cover its size, with one gap in each, and
// every tile that never moves where the solved layout has it.
std::vector<Field> Fields(const Level& level) {
    const Index2 size = level.size;
    const auto w = static_cast<std::uint32_t>(size.x);
    const auto h = static_cast<std::uint32_t>(size.y);
    const std::uint32_t cells = w * h;
    const auto solved = [&level](int x, int y) { return level.items[static_cast<std::size_t>(x)].ints[static_cast<std::size_t>(y)]; };
    const auto start = [&level](int x, int y) { return level.itemsShuffled[static_cast<std::size_t>(x)].ints[static_cast<std::size_t>(y)]; };
    const auto mark = [&level](int x, int y) { return level.extraProps[static_cast<std::size_t>(x)].ints[static_cast<std::size_t>(y)]; };

    // Sides are stored less one, so 1 to MaxSide becomes 0 to MaxSide - 1.
    std::vector<Field> fields{{Version, Versions}, {w - 1, Rulebook::MaxSide}, {h - 1, Rulebook::MaxSide}};
    std::uint32_t solvedGap = 0, startGap = 0;
    std::vector<std::uint32_t> mines;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (solved(x, y) == Code(CellType::Empty)) solvedGap = CellIndex(size, x, y);
            if (start(x, y) == Code(CellType::Empty)) startGap = CellIndex(size, x, y);
            if (mark(x, y) == Code(ExtraProperty::Mine)) mines.push_back(CellIndex(size, x, y));
        }
    }
    fields.push_back({solvedGap, cells});
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // The gap's cell is known already, and the other tiles have codes 1 to 3, stored as 0
            // to 2.
            if (CellIndex(size, x, y) != solvedGap) fields.push_back({static_cast<std::uint32_t>(solved(x, y) - 1), 3});
        }
    }
    // The rows are not stored: Parse puts the entrance on row 0 and the exit on the top row, and
    // Encode refuses other levels.
    fields.push_back({static_cast<std::uint32_t>(level.start.x), w});
    fields.push_back({static_cast<std::uint32_t>(level.finish.x), w});
    // The level must have either no mine or two. They were gathered in cell order, so the first is
    // the smaller, as Parse requires.
    fields.push_back({mines.empty() ? 0u : 1u, 2});
    if (!mines.empty()) {
        fields.push_back({mines[0], cells});
        fields.push_back({mines[1], cells});
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // Tiles and mines are known to the reader by now, so a gold bit is spent just on road
            // tiles without a mine.
            if (solved(x, y) == Code(CellType::Rails) && mark(x, y) != Code(ExtraProperty::Mine)) {
                fields.push_back({mark(x, y) == Code(ExtraProperty::Gold) ? 1u : 0u, 2});
            }
        }
    }
    fields.push_back({startGap, cells});
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // Tiles that cannot move are copied from the solved layout on reading; each remaining
            // cell costs one bit, 1 for road and 0 for plain.
            if (CellIndex(size, x, y) == startGap || StartIsForced(solved(x, y), mark(x, y))) continue;
            fields.push_back({start(x, y) == Code(CellType::Rails) ? 1u : 0u, 2});
        }
    }
    return fields;
}

std::string Write(const std::vector<Field>& fields) {
    BigNumber number;
    // Going backwards leaves the first field least significant, where the first Divide finds it:
    // values 2 of 4 and 3 of 5 give 3 * 4 + 2 = 14, read back as 14 % 4 = 2, then 3.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) number.MultiplyAdd(field->radix, field->value);
    std::string letters;
    while (!number.IsZero()) letters += Alphabet[number.Divide(64)];
    // Division gives the last letter first: 67 yields D, then B, and reads BD. Zero yields no
    // letters, so such a code is its check alone.
    std::reverse(letters.begin(), letters.end());
    return letters + CheckText(letters);
}

LevelCodeResult Refuse(std::string why) {
    LevelCodeResult result;
    result.error = std::move(why);
    return result;
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> LevelCode::Encode(const Level& level, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Fields tests nothing itself, so these refusals must come before it.
    if (const std::string why = Rulebook::Refusal(level); !why.empty()) return fail("the game cannot play it: " + why);
    if (level.start.y != 0) return fail("its entrance " + level.start.ToString() + " is not on the bottom row");
    if (level.finish.y != level.size.y - 1) return fail("its exit " + level.finish.ToString() + " is not on the top row");
    return Write(Fields(level));
}

std::string LevelCode::Sealed(std::string_view letters) { return std::string(letters) + CheckText(letters); }

std::string LevelCode::Link(std::string_view base, std::string_view code) {
    const std::size_t hash = base.find('#');
    if (hash != std::string_view::npos) base = base.substr(0, hash);
    return std::string(base) + std::string(LinkMark) + std::string(code);
}

std::string_view LevelCode::Find(std::string_view text) {
    // Trimmed first, or a leading space would hide the scheme. Text without a mark or scheme comes
    // back as a bare code for Parse to judge, and the result is a view into the caller's text.
    text = Trim(text);
    for (const std::string_view mark : {LinkMark, EditMark}) {
        const std::size_t at = text.find(mark);
        if (at != std::string_view::npos) return text.substr(at + mark.size());
    }
    if (text.starts_with(Scheme)) {
        text.remove_prefix(Scheme.size());
        while (text.starts_with('/')) text.remove_prefix(1);
    }
    return text;
}

LevelCodeResult LevelCode::Parse(std::string_view text) {
    if (text.size() > MaxTextLength) return Refuse("That is far too long for a level code or link");
    const std::string_view code = Find(text);
    if (code.empty()) return Refuse("There is no level code to read");
    if (code.size() > MaxCodeLength) return Refuse("That is too long for a level code");
    // Digit's -1 would turn into a huge number in the cast below, so foreign letters stop here.
    for (const char c : code) {
        if (Digit(c) < 0) return Refuse("That is not a level code: a code has only letters, digits, - and _");
    }
    if (code.size() < CheckLetters) return Refuse("The level code is damaged: letters are missing");
    const std::string_view letters = code.substr(0, code.size() - CheckLetters);
    if (CheckText(letters) != code.substr(letters.size())) {
        return Refuse("The level code is damaged: a letter is wrong, missing or added");
    }

    BigNumber number;
    for (const char c : letters) number.MultiplyAdd(64, static_cast<std::uint32_t>(Digit(c)));
    FieldReader in(std::move(number));
    const std::string odd = "The level code holds a level no game has";
    if (in.Take(Versions) != Version) return Refuse("That level code comes from another version of the game");
    Level level;
    // Take keeps both sides within 1 to MaxSide, which bounds the layouts made below.
    level.size.x = static_cast<int>(in.Take(Rulebook::MaxSide)) + 1;
    level.size.y = static_cast<int>(in.Take(Rulebook::MaxSide)) + 1;
    const Index2 size = level.size;
    const auto w = static_cast<std::uint32_t>(size.x);
    const std::uint32_t cells = w * static_cast<std::uint32_t>(size.y);
    const Level::IntArray column(std::vector<std::int32_t>(static_cast<std::size_t>(size.y), 0));
    level.items.assign(w, column);
    level.itemsShuffled.assign(w, column);
    level.extraProps.assign(w, column);
    const auto at = [](std::vector<Level::IntArray>& layout, int x, int y) -> std::int32_t& {
        return layout[static_cast<std::size_t>(x)].ints[static_cast<std::size_t>(y)];
    };

    const std::uint32_t solvedGap = in.Take(cells);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            at(level.items, x, y) = CellIndex(size, x, y) == solvedGap ? Code(CellType::Empty)
                                                                       : static_cast<std::int32_t>(in.Take(3)) + 1;
        }
    }
    level.start = Index2(static_cast<int>(in.Take(w)), 0);
    level.finish = Index2(static_cast<int>(in.Take(w)), size.y - 1);
    if (in.Take(2) == 1) {
        const std::uint32_t first = in.Take(cells);
        const std::uint32_t second = in.Take(cells);
        // One pair has one order: 4 and 9 pass, 9 and 4 or 4 and 4 do not.
        if (first >= second) return Refuse(odd);
        for (const std::uint32_t mine : {first, second}) {
            at(level.extraProps, static_cast<int>(mine / static_cast<std::uint32_t>(size.y)),
               static_cast<int>(mine % static_cast<std::uint32_t>(size.y))) = Code(ExtraProperty::Mine);
        }
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (at(level.items, x, y) != Code(CellType::Rails) || at(level.extraProps, x, y) == Code(ExtraProperty::Mine)) continue;
            if (in.Take(2) == 1) at(level.extraProps, x, y) = Code(ExtraProperty::Gold);
        }
    }
    const std::uint32_t startGap = in.Take(cells);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            std::int32_t& tile = at(level.itemsShuffled, x, y);
            if (CellIndex(size, x, y) == startGap) tile = Code(CellType::Empty);
            else if (StartIsForced(at(level.items, x, y), at(level.extraProps, x, y))) tile = at(level.items, x, y);
            else tile = in.Take(2) == 1 ? Code(CellType::Rails) : Code(CellType::Movable);
        }
    }
    if (!in.AtEnd()) return Refuse(odd);
    // Every number has one way to be written; any other (a leading zero, a code made over
    // from another) is not one the game gave out.
    if (Write(Fields(level)) != code) return Refuse("The level code is not written the way the game writes it");

    Level checked = level;
    // Run on a copy because CheckLevel may move the ends; just its verdict is kept, beside the
    // ends the code holds.
    checked.CheckLevel();
    level.isLevelCorrect = checked.isLevelCorrect;
    level.errorString = checked.errorString;
    LevelCodeResult result;
    result.level = std::move(level);
    result.code = std::string(code);
    return result;
}

LevelCodeResult LevelCode::Read(std::string_view text) {
    LevelCodeResult result = Parse(text);
    if (!result) return result;
    const Level& level = *result.level;
    // CannotBeWon gives no reason for a level the rulebook or the validator refuses, so both are
    // asked first.
    if (const std::string why = Rulebook::Refusal(level); !why.empty()) return Refuse("The level cannot be played: " + why);
    if (!level.isLevelCorrect) return Refuse("The level is not a whole level: " + level.errorString);
    std::optional<SolveResult> search;
    SolveLimits limits;
    limits.maxStates = SolveStates;
    if (const std::string why = LevelAuthoring::CannotBeWon(level, search, limits); !why.empty()) {
        return Refuse("The level cannot be won: " + why);
    }
    // A search that gave up at the limit reaches this point too, and its level is accepted.
    if (search && search->outcome == SolveResult::Outcome::Solved && search->swipes.empty()) {
        return Refuse("The level is won before any swipe: its road is complete at the start");
    }
    return result;
}

}  // namespace railslide
