/*
 * Turns a ProgressRecord into a text a player can copy, and back, and moves records in and out of
 * the settings store. Encode writes two header bytes, the fields as variable-length numbers, then
 * a checksum, and spells the bytes in base 32; Decode undoes this and refuses whatever does not
 * fit. Both must walk the same fields in the same order. Take gathers a record from the store, and
 * Merge offers one to it, calling Take before and after to report what changed.
 */
#include "flow/ProgressCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "flow/SettingsKeys.h"
#include "flow/SpecialLevels.h"
#include "grid/CalendarDate.h"
#include "platform/core/Numbers.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "player/SkinCatalogue.h"

namespace railslide::ProgressCode {

namespace {

// A letter's position is its value from 0 to 31, so reordering the letters would break codes
// already handed out. I, L, O and U are left out; Decode reads the first three as the digits they
// resemble.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The first byte says the code is this game's, the second its layout.
constexpr std::uint8_t Magic = 0xA7;
// 1: the pack's progress and the skins. 2: the daily and endless records after them. A code
// with none of those is still written as 1, so a game from before them reads it.
constexpr std::uint8_t PackVersion = 1;
constexpr std::uint8_t Version = 2;
constexpr std::size_t MaxSkinId = 64;
// The days a date can name: 2000-01-01 to 9999-12-31.
const std::int64_t FirstDay = CalendarDate{2000, 1, 1}.DayNumber();
const std::int64_t LastDay = CalendarDate{9999, 12, 31}.DayNumber();

// The common reflected CRC-32, one bit at a time. It covers the first `count` bytes, so that
// Decode can leave out the stored checksum at the end.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, which applies
        // the polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Seven bits a byte, lowest group first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02, and anything below 128 takes one byte.
void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    PutNumber(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// An empty id passes and stands for no stored choice. Encode writes an id that fails as empty,
// while Decode refuses the whole code for one.
bool IsSkinId(std::string_view id) {
    if (id.size() > MaxSkinId) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// Counts by number in runs of numbers one after another: a whole game is one run.
void PutRuns(std::vector<std::uint8_t>& bytes, const std::map<std::int32_t, std::int32_t>& counts) {
    // Levels 1, 2 and 4 with 5, 7 and 9 swipes make two runs, written as 2, then 0 2 5 7, then 1 1
    // 9: the numbers skipped since the last run, the run's length, its counts. The map's ascending
    // order keeps the gaps from going negative.
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> runs;
    std::int32_t previous = 0;
    for (const auto& [number, swipes] : counts) {
        // The reader refuses a code holding such a value, so one bad entry is dropped here rather
        // than spoiling the rest. The number after it starts a new run.
        if (number < 1 || number > MaxNumber || swipes < 1 || swipes > MaxNumber) continue;
        if (runs.empty() || number != previous + 1) runs.push_back({number, {}});
        runs.back().second.push_back(swipes);
        previous = number;
    }
    PutNumber(bytes, static_cast<std::uint32_t>(runs.size()));
    std::int32_t end = 0;
    for (const auto& [first, run] : runs) {
        PutNumber(bytes, static_cast<std::uint32_t>(first - end - 1));
        PutNumber(bytes, static_cast<std::uint32_t>(run.size()));
        for (const std::int32_t swipes : run) PutNumber(bytes, static_cast<std::uint32_t>(swipes));
        end = first + static_cast<std::int32_t>(run.size()) - 1;
    }
}

// Zero is allowed, as in a daily result it means that this half is absent.
bool InRange(std::int32_t swipes) { return swipes >= 0 && swipes <= MaxNumber; }

// Endless level 1 is where everyone starts, so it alone does not call for the newer layout.
bool HasSpecial(const ProgressRecord& record) {
    return !record.daily.empty() || record.longestStreak > 0 || record.endlessReached > 1 || !record.endlessBest.empty();
}

// Reads the fields in the order Encode wrote them. After a false the position may stand in the
// middle of a field, so the caller has to give up. It refers to the vector without copying it, so
// the vector must outlive it.
class Bytes {
public:
    Bytes(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes(bytes), end(end) {}

    // Takes at most five bytes, at shifts 0 to 28, and fails when the data ends early or the value
    // is above `most`. Limits up to MaxNumber are what let callers cast the value to a signed
    // 32-bit number.
    bool Number(std::uint32_t& out, std::uint32_t most) {
        out = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            if (at >= end) return false;
            const std::uint8_t b = bytes[at++];
            out |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return out <= most;
        }
        return false;
    }
    bool Text(std::string& out) {
        std::uint32_t size = 0;
        // The position does not pass `end`, so the subtraction cannot wrap, and the length is
        // checked before any byte is copied.
        if (!Number(size, MaxSkinId) || end - at < size) return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        return IsSkinId(out);
    }
    // The inverse of PutRuns. With `last` at 0, a gap of 0 gives number 1; after a run ending at
    // 2, a gap of 1 gives 4. Numbers only rise, so none comes twice.
    bool Runs(std::map<std::int32_t, std::int32_t>& out) {
        std::uint32_t runs = 0;
        if (!Number(runs, MaxNumber)) return false;
        std::int64_t last = 0;
        for (std::uint32_t r = 0; r < runs; ++r) {
            std::uint32_t gap = 0, count = 0;
            if (!Number(gap, MaxNumber) || !Number(count, MaxNumber) || count == 0) return false;
            // Summed in 64 bits, so that a large gap cannot overflow before the range check below.
            const std::int64_t first = last + gap + 1;
            if (first + count - 1 > MaxNumber) return false;
            for (std::uint32_t k = 0; k < count; ++k) {
                std::uint32_t swipes = 0;
                if (!Number(swipes, MaxNumber) || swipes == 0) return false;
                out[static_cast<std::int32_t>(first + k)] = static_cast<std::int32_t>(swipes);
            }
            last = first + count - 1;
        }
        return true;
    }
    bool AtEnd() const { return at == end; }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t end;
    // Past the two header bytes, which Decode checks itself.
    std::size_t at = 2;
};

}  // namespace

std::string Encode(const ProgressRecord& record) {
    const bool special = HasSpecial(record);
    std::vector<std::uint8_t> bytes{Magic, special ? Version : PackVersion};
    // Clamped rather than left out, since both layouts have a fixed place for the two level
    // numbers.
    PutNumber(bytes, static_cast<std::uint32_t>(std::clamp(record.lastLevel, 1, MaxNumber)));
    PutNumber(bytes, static_cast<std::uint32_t>(std::clamp(record.currentLevel, 1, MaxNumber)));
    PutRuns(bytes, record.bestSwipes);
    PutText(bytes, IsSkinId(record.character) ? record.character : std::string());
    PutText(bytes, IsSkinId(record.environment) ? record.environment : std::string());
    if (special) {
        std::vector<std::pair<std::int64_t, ProgressRecord::Day>> days;
        for (const auto& [day, result] : record.daily) {
            const bool kept = day >= FirstDay && day <= LastDay && InRange(result.first) && InRange(result.best);
            // Decode refuses a day with neither result. The days are filtered into a list first
            // because their number is written ahead of them.
            if (kept && (result.first > 0 || result.best > 0)) days.emplace_back(day, result);
        }
        PutNumber(bytes, static_cast<std::uint32_t>(days.size()));
        // One day before the first, so that 2000-01-01 is written as gap 0; a next result on
        // 2000-01-04 is then gap 2.
        std::int64_t previous = FirstDay - 1;
        for (const auto& [day, result] : days) {
            PutNumber(bytes, static_cast<std::uint32_t>(day - previous - 1));
            PutNumber(bytes, static_cast<std::uint32_t>(result.first));
            PutNumber(bytes, static_cast<std::uint32_t>(result.best));
            previous = day;
        }
        PutNumber(bytes, static_cast<std::uint32_t>(std::clamp(record.longestStreak, 0, MaxNumber)));
        PutNumber(bytes, static_cast<std::uint32_t>(std::clamp(record.endlessReached, 1, MaxNumber)));
        PutRuns(bytes, record.endlessBest);
    }
    // Covers the header bytes too, and is stored lowest byte first, as Decode puts it together.
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));

    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    // Fewer than five bits are left over after each byte, so old bits falling off the top of the
    // buffer do no harm. The bytes 0xA7 0x01 give 20, 28 and 0, spelled MW0, with one bit carried
    // on.
    for (const std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            text += Alphabet[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    // The last bits are moved to the top of a final letter and filled up with zeros, which Decode
    // insists on.
    if (bits > 0) text += Alphabet[(buffer << (5 - bits)) & 31];
    return text;
}

// `error` is written on failure alone. The checks run from the text inwards: letters, header,
// checksum, layout, then each number.
std::optional<ProgressRecord> Decode(std::string_view text, std::string& error) {
    const auto fail = [&error](std::string why) -> std::optional<ProgressRecord> {
        error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > MaxLength) return fail("That is far too long for a progress code");
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t letters = 0;
    for (const char raw : text) {
        // Spaces, dashes and line breaks are skipped, so a code may be grouped or wrapped; they
        // still count towards MaxLength.
        if (raw == ' ' || raw == '-' || raw == '\t' || raw == '\n' || raw == '\r') continue;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        const auto digit = Alphabet.find(c);
        if (digit == std::string_view::npos) return fail("That is not a progress code: only letters and digits");
        ++letters;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(digit);
        bits += 5;
        // At most seven bits wait before a letter adds five, so one letter completes one byte at
        // most.
        if (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
        }
        // Keeps just the bits not yet used, so that after the loop the buffer holds the padding
        // alone.
        buffer &= (1u << bits) - 1;
    }
    if (letters == 0) return fail("There is no progress code to read");
    // A well-made code ends on its last byte; anything past it, or a letter lost or changed,
    // breaks the checksum. A text that does not even start as one of ours is another's.
    const bool ours = bytes.size() >= 2 && bytes[0] == Magic;
    // Five or more bits left over would mean a needless extra letter, and padding that is not zero
    // a changed one.
    bool whole = bytes.size() >= 2 + 4 && buffer == 0 && bits < 5;
    const std::size_t body = whole ? bytes.size() - 4 : 0;
    if (whole) {
        std::uint32_t stored = 0;
        for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
        whole = stored == Crc32(bytes, body);
    }
    // Asked before the damage, so that another program's text is not reported as a broken code.
    if (!ours) return fail("That is not a progress code of this game");
    if (!whole) return fail("The code is damaged: a letter is wrong or missing");
    // Comes after the checksum, so a mistyped letter in this byte is reported as damage and not as
    // another version.
    if (bytes[1] != PackVersion && bytes[1] != Version) return fail("That code comes from another version of the game");

    // The checksum holds: what follows is a code the game made, unless someone made one by hand.
    const std::string odd = "The code holds numbers no game has";
    // Ends at `body`, which keeps the reader out of the checksum.
    Bytes in(bytes, body);
    ProgressRecord record;
    std::uint32_t last = 0, current = 0;
    if (!in.Number(last, MaxNumber) || !in.Number(current, MaxNumber) || last < 1 || current < 1) return fail(odd);
    record.lastLevel = static_cast<std::int32_t>(last);
    record.currentLevel = static_cast<std::int32_t>(current);
    if (!in.Runs(record.bestSwipes) || !in.Text(record.character) || !in.Text(record.environment)) return fail(odd);
    // A code in the older layout stops before these fields and leaves them at the record's
    // defaults.
    if (bytes[1] == Version) {
        std::uint32_t days = 0;
        // Each day appears once at most, so there cannot be more of them than the calendar range
        // holds.
        if (!in.Number(days, static_cast<std::uint32_t>(LastDay - FirstDay + 1))) return fail(odd);
        std::int64_t previous = FirstDay - 1;
        for (std::uint32_t d = 0; d < days; ++d) {
            std::uint32_t gap = 0, first = 0, best = 0;
            if (!in.Number(gap, static_cast<std::uint32_t>(LastDay - FirstDay)) || !in.Number(first, MaxNumber) ||
                !in.Number(best, MaxNumber) || (first == 0 && best == 0))
                return fail(odd);
            // The gap counts the days skipped, so the days strictly rise and none can overwrite
            // another.
            const std::int64_t day = previous + gap + 1;
            if (day > LastDay) return fail(odd);
            record.daily[day] = {static_cast<std::int32_t>(first), static_cast<std::int32_t>(best)};
            previous = day;
        }
        std::uint32_t longest = 0, reached = 0;
        if (!in.Number(longest, MaxNumber) || !in.Number(reached, MaxNumber) || reached < 1) return fail(odd);
        record.longestStreak = static_cast<std::int32_t>(longest);
        record.endlessReached = static_cast<std::int32_t>(reached);
        if (!in.Runs(record.endlessBest)) return fail(odd);
    }
    // Bytes left after the last field mean that the contents do not match the layout.
    if (!in.AtEnd()) return fail(odd);
    return record;
}

// Best counts and daily results have a key for each level or date, so they are found by going
// through the stored names, which carry the store's prefix.
ProgressRecord Take(const platform::SettingsStore& store) {
    ProgressRecord record;
    record.lastLevel = SettingsKeys::ReadLevelNumber(store, SettingsKeys::LastLevel);
    record.currentLevel = SettingsKeys::ReadLevelNumber(store, SettingsKeys::CurrentLevel);
    const std::string prefix = std::string(platform::SettingsStore::Prefix) + SettingsKeys::BestSwipesPrefix;
    const platform::Preferences& stored = store.Stored();
    for (const auto& [name, value] : stored.Values()) {
        if (!name.starts_with(prefix)) continue;
        const auto level = platform::ParseWhole(std::string_view(name).substr(prefix.size()));
        // Compared in 64 bits before the cast, so that a huge number in a name cannot wrap round
        // to a valid level.
        if (!level || *level < 1 || *level > static_cast<std::uint64_t>(MaxNumber)) continue;
        if (const auto best = SettingsKeys::ReadBestSwipes(store, static_cast<std::int32_t>(*level)))
            record.bestSwipes[static_cast<std::int32_t>(*level)] = *best;
    }
    record.character = stored.GetString(SkinCatalogue::CharacterPreference).value_or("");
    record.environment = stored.GetString(SkinCatalogue::EnvironmentPreference).value_or("");

    const std::string settings(platform::SettingsStore::Prefix);
    const std::string firstPrefix = settings + SpecialLevels::DailyFirstPrefix;
    const std::string bestPrefix = settings + SpecialLevels::DailyBestPrefix;
    const std::string endlessPrefix = settings + SpecialLevels::EndlessBestPrefix;
    for (const auto& [name, value] : stored.Values()) {
        const bool first = name.starts_with(firstPrefix);
        if (first || name.starts_with(bestPrefix)) {
            const std::string_view rest = std::string_view(name).substr(first ? firstPrefix.size() : bestPrefix.size());
            const std::optional<CalendarDate> date = CalendarDate::Parse(rest);
            if (!date) continue;
            const std::optional<int> swipes = first ? SpecialLevels::DailyFirst(store, *date) : SpecialLevels::DailyBest(store, *date);
            if (!swipes || *swipes > MaxNumber) continue;
            // The first and the best result of a day lie under separate keys. Whichever comes up
            // first creates the day, and the other fills in its second half.
            ProgressRecord::Day& day = record.daily[date->DayNumber()];
            (first ? day.first : day.best) = *swipes;
        } else if (name.starts_with(endlessPrefix)) {
            const auto number = platform::ParseWhole(std::string_view(name).substr(endlessPrefix.size()));
            if (!number || *number < 1 || *number > static_cast<std::uint64_t>(MaxNumber)) continue;
            const std::optional<int> best = SpecialLevels::EndlessBest(store, static_cast<int>(*number));
            if (best && *best <= MaxNumber) record.endlessBest[static_cast<std::int32_t>(*number)] = *best;
        }
    }
    record.longestStreak = std::clamp(store.GetRecord(SpecialLevels::DailyLongest).value_or(0), 0, MaxNumber);
    record.endlessReached = SpecialLevels::EndlessReached(store);
    return record;
}

// Writes the record as the store's own text entries and leaves it to MergeIn to settle them with
// what is there. `skins` may be null.
Imported Merge(platform::SettingsStore& store, const ProgressRecord& record, SkinCatalogue* skins) {
    // Has to be taken before MergeIn changes the store, as both the choice of current level and
    // the summary compare against it.
    const ProgressRecord before = Take(store);
    std::map<std::string, std::string, std::less<>> incoming;
    const std::string prefix(platform::SettingsStore::Prefix);
    incoming[prefix + SettingsKeys::LastLevel] = std::to_string(record.lastLevel);
    // The level to play next follows the code only with the progress it belongs to.
    if (record.lastLevel > before.lastLevel) incoming[prefix + SettingsKeys::CurrentLevel] = std::to_string(record.currentLevel);
    for (const auto& [level, swipes] : record.bestSwipes)
        incoming[prefix + SettingsKeys::BestSwipesKey(level)] = std::to_string(swipes);
    // An empty id means that the code names no skin, so it is not offered as a value.
    if (!record.character.empty()) incoming[std::string(SkinCatalogue::CharacterPreference)] = record.character;
    if (!record.environment.empty())
        incoming[std::string(SkinCatalogue::EnvironmentPreference)] = record.environment;
    for (const auto& [number, result] : record.daily) {
        // Decode keeps to this range already; the check covers a record that came from elsewhere.
        if (number < FirstDay || number > LastDay) continue;
        const std::string date = CalendarDate::FromDayNumber(number).ToString();
        // A zero is a missing half, so no entry is made for it.
        if (result.first > 0) incoming[prefix + SpecialLevels::DailyFirstPrefix + date] = std::to_string(result.first);
        if (result.best > 0) incoming[prefix + SpecialLevels::DailyBestPrefix + date] = std::to_string(result.best);
    }
    if (record.longestStreak > 0) incoming[prefix + SpecialLevels::DailyLongest] = std::to_string(record.longestStreak);
    if (record.endlessReached > 1) incoming[prefix + SpecialLevels::EndlessReachedKey] = std::to_string(record.endlessReached);
    for (const auto& [number, swipes] : record.endlessBest)
        incoming[prefix + SpecialLevels::EndlessBestPrefix + std::to_string(number)] = std::to_string(swipes);
    store.MergeIn(incoming);
    // Must follow MergeIn, so that the catalogue reads the selection as it stands after the merge.
    if (skins) skins->ReadStoredSelection();

    // The summary is drawn from the store as it now is, so a value in the code that changed
    // nothing is not announced.
    const ProgressRecord after = Take(store);
    std::vector<std::string> added;
    if (after.lastLevel > before.lastLevel) added.push_back("levels up to " + std::to_string(after.lastLevel));
    int bests = 0;
    for (const auto& [level, swipes] : after.bestSwipes) {
        const auto it = before.bestSwipes.find(level);
        // Counts a level that is new or whose count went down.
        if (it == before.bestSwipes.end() || swipes < it->second) ++bests;
    }
    if (bests > 0) added.push_back(std::to_string(bests) + (bests == 1 ? " best count" : " best counts"));
    if (after.character != before.character || after.environment != before.environment) added.push_back("the skins");
    int days = 0;
    for (const auto& [number, result] : after.daily) {
        const auto it = before.daily.find(number);
        // A day counts once, whether its first result, its best or both changed.
        if (it == before.daily.end() || it->second != result) ++days;
    }
    if (days > 0) added.push_back(std::to_string(days) + (days == 1 ? " daily result" : " daily results"));
    if (after.longestStreak > before.longestStreak) added.push_back("a longest streak of " + std::to_string(after.longestStreak));
    if (after.endlessReached > before.endlessReached) added.push_back("endless levels up to E" + std::to_string(after.endlessReached));
    int endless = 0;
    for (const auto& [number, swipes] : after.endlessBest) {
        const auto it = before.endlessBest.find(number);
        if (it == before.endlessBest.end() || swipes < it->second) ++endless;
    }
    if (endless > 0) added.push_back(std::to_string(endless) + (endless == 1 ? " endless best count" : " endless best counts"));
    Imported result;
    result.addedAnything = !added.empty();
    if (added.empty()) {
        result.summary = "The code adds nothing new";
    } else {
        result.summary = "Added ";
        for (std::size_t i = 0; i < added.size(); ++i) {
            // Two parts are joined with "and"; three become "a, b and c", as the last one alone
            // gets the word.
            if (i > 0) result.summary += i + 1 == added.size() ? " and " : ", ";
            result.summary += added[i];
        }
    }
    return result;
}

}  // namespace railslide::ProgressCode
