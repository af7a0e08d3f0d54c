/*
 * Turns progress records into typed codes and back, and merges decoded records into a settings
 * store. Encode and Decode are checked as a pair, against fixed codes, and against damaged or
 * hand-made text that Decode must refuse with a message. Merge takes the better of the store and
 * the record field by field and sums up what changed, while Take reads the store back as a record.
 * Each store has its keys registered before anything is written to it.
 */
#include "flow/ProgressCode.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/SettingsKeys.h"
#include "flow/SpecialLevels.h"
#include "grid/CalendarDate.h"
#include "platform/storage/SettingsStore.h"

namespace railslide {
namespace {

namespace keys = SettingsKeys;

// The fixed code in the compatibility test is made from exactly these values, so changing one here
// breaks that comparison.
ProgressRecord WholeGame() {
    ProgressRecord record;
    record.lastLevel = 23;
    record.currentLevel = 21;
    // Gives counts from 3 to 9: level 6 has 9 and level 7 has 3 again.
    for (int level = 1; level <= 22; ++level) record.bestSwipes[level] = 3 + level % 7;
    record.bestSwipes[40] = 12;  // a gap, as a development button leaves
    record.character = "Cart2";
    record.environment = "Env_1";
    return record;
}

// Daily records are keyed by day number. Text that does not parse gives the day of a default
// CalendarDate and no failure, so dates passed here must be well formed.
std::int64_t Day(const char* text) { return CalendarDate::Parse(text).value_or(CalendarDate{}).DayNumber(); }

// The pack's progress and the daily and endless levels' records beside it.
ProgressRecord WithSpecials() {
    ProgressRecord record = WholeGame();
    // Each pair is the first finish and then the best, with 0 for no first finish. The dates
    // include neighbours, a short gap and one of almost ten years.
    record.daily[Day("2027-01-04")] = {7, 7};
    record.daily[Day("2027-01-05")] = {9, 8};
    record.daily[Day("2027-01-09")] = {0, 16};  // played late: no first finish
    record.daily[Day("2036-12-31")] = {21, 20};
    // Agrees with the days above: 4 and 5 January are consecutive, and the late finish on the 9th
    // adds nothing.
    record.longestStreak = 2;
    record.endlessReached = 41;
    // Counts rise by one every ten levels, from 4 for levels 1 to 9 up to 8 for level 40. Level 41
    // is reached but has no best yet.
    for (int number = 1; number <= 40; ++number) record.endlessBest[number] = 4 + number / 10;
    return record;
}

// Compares the pack's fields one by one, so a failure names the field. Daily and endless records
// are not looked at; tests that carry them compare whole records with ==.
void ExpectSame(const ProgressRecord& a, const ProgressRecord& b) {
    EXPECT_EQ(a.lastLevel, b.lastLevel);
    EXPECT_EQ(a.currentLevel, b.currentLevel);
    EXPECT_EQ(a.bestSwipes, b.bestSwipes);
    EXPECT_EQ(a.character, b.character);
    EXPECT_EQ(a.environment, b.environment);
}

TEST(ProgressCode, ReadsBackWhatItWroteAsShortLettersAndDigits) {
    // The empty record is included because a game with no progress must still give a code that
    // reads back.
    for (const ProgressRecord& record : {ProgressRecord{}, WholeGame()}) {
        const std::string code = ProgressCode::Encode(record);
        EXPECT_LT(code.size(), 80u) << code;
        for (const char c : code) EXPECT_TRUE(std::isdigit(c) || std::isupper(c)) << code;
        std::string error;
        const auto back = ProgressCode::Decode(code, error);
        ASSERT_TRUE(back) << error;
        ExpectSame(*back, record);
    }
    // As a person types it again: small letters, spaces and hyphens, O for 0 and l for 1.
    std::string typed;
    const std::string code = ProgressCode::Encode(WholeGame());
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Separators alternate: a hyphen before positions 5, 15 and 25, a space before 10, 20 and
        // 30.
        if (i > 0 && i % 5 == 0) typed += i % 10 == 0 ? ' ' : '-';
        const char c = code[i];
        // O and l can stand for 0 and 1 without doubt because the code's alphabet, spelled out in
        // the hand-made code test below, has neither letter.
        typed += c == '0' ? 'O' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
    }
    std::string error;
    const auto back = ProgressCode::Decode(typed, error);
    ASSERT_TRUE(back) << error;
    ExpectSame(*back, WholeGame());
}

// Codes made before the daily and endless records were carried must still be read, and a code
// without those records is still made as they were, for a game from before them to read.
TEST(ProgressCode, CarriesTheDailyAndEndlessRecordsAndStillReadsCodesFromBefore) {
    const std::string before = "MW0HE58200B081860W40J0R40M30E2090C20A1G7104G610H0460AGV1E9T341A5DSV5YCE27ED8G";
    // Compared letter by letter, so a change to how a record without daily or endless results is
    // written fails here even if Decode can still read it.
    EXPECT_EQ(ProgressCode::Encode(WholeGame()), before);
    EXPECT_EQ(ProgressCode::Encode(ProgressRecord{}), "MW0G2080000EXBZ0A4");
    std::string error;
    const auto old = ProgressCode::Decode(before, error);
    ASSERT_TRUE(old) << error;
    // Whole-record equality also shows that an old code leaves the daily and endless fields at
    // their defaults.
    EXPECT_EQ(*old, WholeGame());

    const std::string code = ProgressCode::Encode(WithSpecials());
    EXPECT_LT(code.size(), 200u) << code;
    const auto back = ProgressCode::Decode(code, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, WithSpecials());
}

TEST(ProgressCode, EveryChangedMissingOrExtraLetterIsRefused) {
    const std::string code = ProgressCode::Encode(WithSpecials());
    std::string error;
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char other : {'0', '7', 'M', 'Z'}) {
            // Putting the same letter back would leave a good code, which Decode rightly accepts.
            if (other == code[i]) continue;
            std::string changed = code;
            changed[i] = other;
            EXPECT_FALSE(ProgressCode::Decode(changed, error)) << "letter " << i << " as " << other;
        }
        EXPECT_FALSE(ProgressCode::Decode(code.substr(0, i) + code.substr(i + 1), error)) << "letter " << i << " gone";
    }
    // An extra 0 adds only zero bits, which could pass for padding at the end, yet it must be
    // refused as well.
    EXPECT_FALSE(ProgressCode::Decode(code + "0", error));
    EXPECT_EQ(error, "The code is damaged: a letter is wrong or missing");

    struct Case {
        std::string text;
        std::string error;
    };
    // The cases tell the messages apart. Separators alone count as empty, HELLO is made of
    // acceptable characters but does not begin like a code, and MW0G begins like one but stops
    // short.
    const Case cases[] = {
        {"", "There is no progress code to read"},
        {"  - ", "There is no progress code to read"},
        {"HELLO", "That is not a progress code of this game"},
        {"MW0G2080000EXBZ0A4!", "That is not a progress code: only letters and digits"},
        {"MW0G", "The code is damaged: a letter is wrong or missing"},
        {std::string(ProgressCode::MaxLength + 1, '0'), "That is far too long for a progress code"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ProgressCode::Decode(c.text, error)) << c.text;
        // The error string is shared by all the cases, so each refusal must set its own text. The
        // case's text is cut to 40 characters because one of them is longer than MaxLength.
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}

TEST(ProgressCode, MergingNeverTakesProgressAwayAndSaysWhatItAdded) {
    platform::SettingsStore store;
    keys::Register(store);
    store.SetInt(keys::LastLevel, 10);
    store.SetInt(keys::CurrentLevel, 10);
    keys::RecordSwipes(store, 3, 2);
    keys::RecordSwipes(store, 4, 9);

    ProgressRecord behind;
    behind.lastLevel = 5;
    behind.currentLevel = 2;
    behind.bestSwipes = {{3, 6}};
    // Every value here is worse than the stored one: level 5 against 10, and 6 swipes against 2 on
    // level 3.
    const auto nothing = ProgressCode::Merge(store, behind, nullptr);
    EXPECT_FALSE(nothing.addedAnything);
    EXPECT_EQ(nothing.summary, "The code adds nothing new");
    EXPECT_EQ(store.GetInt(keys::LastLevel), 10);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 10) << "the level to play next stays with the further progress";
    EXPECT_EQ(keys::ReadBestSwipes(store, 3), 2);

    ProgressRecord ahead;
    ahead.lastLevel = 14;
    ahead.currentLevel = 13;
    ahead.bestSwipes = {{3, 5}, {4, 4}, {12, 7}};
    ahead.character = "Cart1";
    // Level 4 improves from 9 to 4 and level 12 is new, which makes the two best counts in the
    // summary. Level 3 keeps its 2 against the code's 5.
    const auto added = ProgressCode::Merge(store, ahead, nullptr);
    EXPECT_TRUE(added.addedAnything);
    EXPECT_EQ(added.summary, "Added levels up to 14, 2 best counts and the skins");
    EXPECT_EQ(store.GetInt(keys::LastLevel), 14);
    EXPECT_EQ(store.GetInt(keys::CurrentLevel), 13);
    EXPECT_EQ(keys::ReadBestSwipes(store, 3), 2);
    EXPECT_EQ(keys::ReadBestSwipes(store, 4), 4);
    EXPECT_EQ(keys::ReadBestSwipes(store, 12), 7);
    // What the store now holds is the code's record except for level 3, where the store's own
    // count was better.
    ExpectSame(ProgressCode::Take(store), [&] {
        ProgressRecord now = ahead;
        now.bestSwipes[3] = 2;
        return now;
    }());
}

// Daily firsts and bests only go down, the longest streak and the endless level reached only
// up, endless bests only down; the current streak, made of the days' first finishes, never
// drops.
TEST(ProgressCode, MergesTheDailyAndEndlessRecordsByTheProgressRules) {
    platform::SettingsStore store;
    keys::Register(store);
    store.SetRecord("daily-first-2027-01-04", 9);
    store.SetRecord("daily-best-2027-01-04", 7);
    store.SetRecord("daily-first-2027-01-05", 8);
    store.SetRecord("daily-best-2027-01-05", 8);
    store.SetRecord("daily-longest", 3);
    store.SetRecord("endless-reached", 12);
    store.SetRecord("endless-best-3", 5);
    store.SetRecord("endless-best-4", 6);
    const CalendarDate today = *CalendarDate::Parse("2027-01-06");
    // 4 and 5 January make two. Today, the 6th, has not been played yet, and that does not break
    // the streak.
    EXPECT_EQ(SpecialLevels::ReadStreak(store, today).current, 2);

    ProgressRecord code;
    code.daily[Day("2027-01-04")] = {8, 8};    // a lower first; a higher best
    code.daily[Day("2027-01-06")] = {11, 10};  // a day this copy has not played
    code.daily[Day("2027-01-03")] = {0, 12};   // late: kept, counts for no streak
    code.longestStreak = 1;
    code.endlessReached = 5;
    code.endlessBest = {{3, 4}, {4, 9}, {20, 15}};
    // The three daily results are the lowered first on the 4th and the new entries on the 6th and
    // 3rd. The two endless counts are level 3, from 5 to 4, and the new level 20; level 4 keeps 6
    // against 9.
    const auto added = ProgressCode::Merge(store, code, nullptr);
    EXPECT_EQ(added.summary, "Added 3 daily results and 2 endless best counts");
    EXPECT_EQ(SpecialLevels::DailyFirst(store, *CalendarDate::Parse("2027-01-04")), 8);
    EXPECT_EQ(SpecialLevels::DailyBest(store, *CalendarDate::Parse("2027-01-04")), 7);
    EXPECT_EQ(SpecialLevels::DailyFirst(store, *CalendarDate::Parse("2027-01-06")), 11);
    // A first of 0 in the code means none, and it must come out of the store as no value, not as a
    // finish in 0 swipes.
    EXPECT_EQ(SpecialLevels::DailyFirst(store, *CalendarDate::Parse("2027-01-03")), std::nullopt);
    EXPECT_EQ(SpecialLevels::DailyBest(store, *CalendarDate::Parse("2027-01-03")), 12);
    const Streak streak = SpecialLevels::ReadStreak(store, today);
    // The 4th, 5th and 6th count. The 3rd would make it four, but it was finished late.
    EXPECT_EQ(streak.current, 3);
    EXPECT_EQ(streak.longest, 3);
    EXPECT_EQ(SpecialLevels::EndlessReached(store), 12);
    EXPECT_EQ(SpecialLevels::EndlessBest(store, 3), 4);
    EXPECT_EQ(SpecialLevels::EndlessBest(store, 4), 6);
    EXPECT_EQ(SpecialLevels::EndlessBest(store, 20), 15);

    ProgressRecord ahead;
    ahead.longestStreak = 9;
    ahead.endlessReached = 30;
    EXPECT_EQ(ProgressCode::Merge(store, ahead, nullptr).summary, "Added a longest streak of 9 and endless levels up to E30");
    EXPECT_EQ(SpecialLevels::ReadStreak(store, today).longest, 9);
    // Merging a store's own record back must change nothing, so entering the same code again is
    // harmless to progress and reports no gain.
    EXPECT_EQ(ProgressCode::Merge(store, ProgressCode::Take(store), nullptr).summary, "The code adds nothing new");
}

// A code whose checksum holds but whose records no game could have made, as one made by hand.
TEST(ProgressCode, RefusesDailyAndEndlessRecordsNoGameHas) {
    // Builds a code from raw bytes without going through Encode, which takes a record and so
    // cannot be handed these byte sequences. It appends a CRC-32 of the bytes and writes the lot
    // five bits to a letter.
    const auto code = [](std::vector<std::uint8_t> bytes) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const std::uint8_t b : bytes) {
            crc ^= b;
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit.
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        // The checksum goes in low byte first, and must be appended before the letters are made.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        static constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
        std::string text;
        std::uint32_t buffer = 0;
        int bits = 0;
        for (const std::uint8_t b : bytes) {
            buffer = (buffer << 8) | b;
            // Takes five bits at a time from the top, and what is left leads the next letter. 0xA7
            // is 10100111: 10100 is 20, the letter M, and 111 stays behind. Older bits remain in
            // the buffer, but the mask drops them.
            for (bits += 8; bits >= 5; bits -= 5) text += Alphabet[(buffer >> (bits - 5)) & 31];
        }
        // Fills the last letter up with zero bits on the right. With 18 bytes there are 144 bits:
        // 28 full letters, and 4 bits left for a 29th.
        if (bits > 0) text += Alphabet[(buffer << (5 - bits)) & 31];
        return text;
    };
    // Version 2, levels 1 and 1, no best counts, no skins; then the days, the streak, endless.
    const std::vector<std::uint8_t> pack{0xA7, 2, 1, 1, 0, 0, 0};
    // Works on a copy of the opening bytes and adds the tail before the checksum is taken, so the
    // checksum always fits and a refusal can only come from the values.
    const auto with = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> bytes = pack;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return code(bytes);
    };
    std::string error;
    // One day, number 5 with first 7 and best 7, then a streak of 1, endless level 3 and no
    // endless bests. Reading this well shows that the helper makes valid codes, so the refusals
    // below are down to their tails.
    const auto fine = ProgressCode::Decode(with({1, 5, 7, 7, 1, 3, 0}), error);
    ASSERT_TRUE(fine) << error;
    // Day 5 reads as 6 January 2000, so days in a code count from 1 January 2000 as 0.
    EXPECT_EQ(fine->daily.begin()->first, Day("2000-01-06"));
    EXPECT_EQ(fine->endlessReached, 3);
    const std::vector<std::vector<std::uint8_t>> odd{
        {1, 5, 0, 0, 1, 3, 0},                    // a day with neither a first nor a best
        {1, 0xFF, 0xFF, 0xFF, 0x7F, 7, 7, 1, 3, 0},  // a day past 9999-12-31
        {0, 1, 0, 0},                             // no endless level 0
        {0, 1, 1, 1, 0, 0},                       // an endless run of no levels
        {0, 1, 1},                                // cut short
        {0, 1, 1, 0, 0},                          // something after the end
    };
    for (const auto& tail : odd) {
        EXPECT_FALSE(ProgressCode::Decode(with(tail), error)) << tail.size();
        EXPECT_EQ(error, "The code holds numbers no game has");
    }
}

}  // namespace
}  // namespace railslide
