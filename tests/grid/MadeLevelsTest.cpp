/*
 * Checks calendar dates and the levels made from them or from an endless number. Date strings and
 * level pictures are turned into plain values by small helpers, so expected levels can be written
 * as short row strings. Levels are obtained by the direct makers, by a fresh search or by a search
 * advanced in pieces, and the results are compared with each other and with pinned values. The
 * solver then confirms a sample of the stored swipe counts.
 */
#include "grid/DailyLevel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "grid/CalendarDate.h"
#include "grid/LevelPicture.h"
#include "grid/LevelSolver.h"
#include "grid/ShippedLevels.h"

namespace railslide {
namespace {

// A string that does not parse fails the test without stopping it, and the caller goes on with a
// default date. A helper that returns a value cannot use the ASSERT macros, which return nothing.
CalendarDate Date(const char* text) {
    const std::optional<CalendarDate> date = CalendarDate::Parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(CalendarDate{});
}

// Draws the shuffled layout, the one the player starts from, and ends every row with a slash.
// "F#./==o/==o/ooS/" is therefore a grid three cells wide and four high.
std::string Start(const MadeLevel& made) {
    std::string picture;
    for (const std::string& row : LevelPicture::Draw(made.level, made.level.itemsShuffled)) picture += row + "/";
    return picture;
}

// The length of the solver's answer is the fewest swipes only when the result is proven, so both
// are expected here. Neither check stops the test; after a failure the length is still returned.
int ProvenFewest(const Level& level) {
    const SolveResult solved = LevelSolver::Solve(level);
    EXPECT_EQ(solved.outcome, SolveResult::Outcome::Solved);
    EXPECT_TRUE(solved.proven);
    return static_cast<int>(solved.swipes.size());
}

TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 2000 is a leap year because 400 divides it, while 2100 is divisible by 100 but not by 400.
    // 1999-12-31 is a real day, yet it lies before the accepted range. "+027-01-04" has the right
    // length, so only a check of each character for a digit turns it down.
    for (const Case c : {Case{"2027-01-04", true}, Case{"2028-02-29", true}, Case{"2000-02-29", true},
                         Case{"2027-02-29", false}, Case{"2100-02-29", false}, Case{"2027-13-01", false},
                         Case{"2027-00-10", false}, Case{"2027-04-31", false}, Case{"2027-1-04", false},
                         Case{"1999-12-31", false}, Case{"2027-01-04x", false}, Case{"+027-01-04", false},
                         Case{"", false}}) {
        EXPECT_EQ(CalendarDate::Parse(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(CalendarDate, CountsDaysAndWeekdaysAcrossMonthsAndLeapYears) {
    // Day 0 is 1970-01-01: 57 years of 365 days make 20805, and the 14 leap days from 1972 to 2024
    // bring it to 20819.
    EXPECT_EQ(Date("2027-01-01").DayNumber(), 20819);
    EXPECT_EQ(Date("2027-01-04").Weekday(), 0);  // a Monday
    EXPECT_EQ(Date("2027-01-10").Weekday(), 6);
    EXPECT_EQ(Date("2028-02-29").Weekday(), 1);
    EXPECT_EQ(Date("2027-02-28").AddDays(1), Date("2027-03-01"));
    EXPECT_EQ(Date("2028-02-28").AddDays(1), Date("2028-02-29"));
    EXPECT_EQ(Date("2027-01-01").AddDays(-1), Date("2026-12-31"));
    // The round trip checks the two conversions against each other, and the text form as well,
    // over a span that includes the leap day of 2028.
    for (std::int64_t day = 20000; day < 22000; day += 7) {
        const CalendarDate date = CalendarDate::FromDayNumber(day);
        EXPECT_EQ(date.DayNumber(), day);
        EXPECT_EQ(CalendarDate::Parse(date.ToString()), date);
    }
}

// A change to what a date or a number gives must be deliberate: these are the levels players
// have already played and shared.
TEST(MadeLevels, PinnedDatesAndNumbersGiveTheirLevels) {
    struct Pin {
        const char* date;
        int fewest;
        const char* start;
    };
    // The start picture is pinned along with the count, since two different levels can need
    // equally many swipes. 2027-01-04 and 2029-12-31 are both Mondays, 2027-01-10 is a Sunday.
    for (const Pin& pin : std::initializer_list<Pin>{
             {"2027-01-04", 7, "F##./==oo/=o=o/o==o/"},
             {"2027-01-05", 8, "=Foo/o=o./##=o/o=o=/ooS=/"},
             {"2027-01-06", 10, "ooooo/oMoM=/oGoo=/Go=oo/.=o#o/"},
             {"2027-01-10", 19, "ooo#F/=MooM/=Goo./===oG/===oo/#o=oo/"},
             {"2029-12-31", 6, "F#.#/Gooo/oooo/S=oo/"},
         }) {
        const auto made = DailyLevel::Make(Date(pin.date));
        ASSERT_TRUE(made) << pin.date;
        EXPECT_EQ(made->fewest, pin.fewest) << pin.date;
        EXPECT_EQ(Start(*made), pin.start) << pin.date;
    }
    const std::vector<std::pair<int, const char*>> endless{
        {1, "F#./==o/==o/ooS/"}, {2, "o=F/o==/oo#/=o./"}, {3, "o#./===/o==/Soo/"}};
    for (const auto& [number, start] : endless) {
        const auto made = EndlessLevel::Make(number);
        ASSERT_TRUE(made) << number;
        EXPECT_EQ(Start(*made), start) << "E" << number;
    }
}

TEST(MadeLevels, AShippedRecordMakesTheGeneratorsOwnLevel) {
    for (const char* text : {"2027-01-04", "2027-01-05", "2027-03-08"}) {
        const CalendarDate date = Date(text);
        // Without a shipped record the comparison below would not test the record against the
        // generator.
        ASSERT_TRUE(DailyLevel::Shipped(date)) << text;
        const auto shipped = DailyLevel::Make(date);
        const auto fresh = DailyLevel::Fresh(date);
        ASSERT_TRUE(shipped && fresh) << text;
        EXPECT_TRUE(shipped->shipped);
        EXPECT_FALSE(fresh->shipped);
        EXPECT_EQ(shipped->level, fresh->level) << text;
        EXPECT_EQ(shipped->fewest, fresh->fewest) << text;
    }
    for (const int number : {1, 2, 3, 30}) {
        const auto shipped = EndlessLevel::Make(number);
        const auto fresh = EndlessLevel::Fresh(number);
        ASSERT_TRUE(shipped && fresh) << number;
        EXPECT_EQ(shipped->level, fresh->level) << number;
        EXPECT_EQ(shipped->fewest, fresh->fewest) << number;
    }
    // Past the shipped days the device makes the level itself, from the date alone.
    const CalendarDate past = CalendarDate::FromDayNumber(ShippedDailyFirstDay() + static_cast<std::int64_t>(ShippedDaily().size()));
    // The records cover consecutive days, so the first day plus their number is the first day
    // without one.
    EXPECT_FALSE(DailyLevel::Shipped(past));
    EXPECT_FALSE(DailyLevel::Shipped(CalendarDate::FromDayNumber(ShippedDailyFirstDay() - 1)));
}

// Made a piece at a time, off the frame, a level is the one the whole search gives, the shipped
// record's where there is one; a stop is a task dropped between pieces.
TEST(MadeLevels, MadeInPiecesALevelIsTheOneShotMakersAndTheRecords) {
    // Advance returns true once the search has ended, so the loop counts only the calls that left
    // it unfinished. More than one such call shows that the work really was split and resumed. The
    // task is taken by value because its result is moved out at the end.
    const auto inPieces = [](MakeTask task, std::size_t expansions) {
        int pieces = 0;
        while (!task.Advance(expansions)) ++pieces;
        EXPECT_TRUE(task.Done());
        EXPECT_GT(pieces, 1);
        return std::move(task.Result());
    };
    for (const char* text : {"2027-01-05", "2027-01-08"}) {
        const auto shipped = DailyLevel::Make(Date(text));
        EXPECT_TRUE(DailyLevel::Begin(Date(text)).Done()) << "a shipped day needs no search: " << text;
        // BeginFresh forces the search, as Begin is already done for a shipped day and would leave
        // nothing to split.
        const auto made = inPieces(DailyLevel::BeginFresh(Date(text)), 97);
        ASSERT_TRUE(shipped && made) << text;
        EXPECT_EQ(made->level, shipped->level) << text;
        EXPECT_EQ(made->fewest, shipped->fewest) << text;
    }
    const auto endless = inPieces(EndlessLevel::BeginFresh(30), 5);
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless->level, EndlessLevel::Make(30)->level);

    // Past the shipped days, a Saturday found on the generator's tenth draw, as it always was.
    const CalendarDate past = Date("2037-01-10");
    // The run below means something only if this date has no record; with one, Begin would be done
    // at once.
    ASSERT_FALSE(DailyLevel::Shipped(past));
    MakeTask task = DailyLevel::Begin(past);
    EXPECT_FALSE(task.Done());
    const auto late = inPieces(std::move(task), 512);
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->shipped);
    // Pinning the draw as well as the picture shows that the rejected draws before it are still
    // rejected in the same way.
    EXPECT_EQ(late->draw, 10);
    EXPECT_EQ(late->fewest, 17);
    EXPECT_EQ(Start(*late), "=oo=#/=ooo=/oo=o=/GG===/==ooo/.#==o/");
}

TEST(MadeLevels, AWeekRisesFromMondayToSunday) {
    std::vector<int> fewest;
    for (int day = 0; day < 7; ++day) {
        const CalendarDate date = Date("2027-01-04").AddDays(day);
        const auto made = DailyLevel::Make(date);
        ASSERT_TRUE(made) << date.ToString();
        fewest.push_back(made->fewest);
        // The rise must be strict from day to day: Monday needs 7 swipes, Tuesday 8 and Wednesday
        // 10, so equal neighbours fail.
        if (day > 0) {
            EXPECT_GT(fewest[day], fewest[day - 1]) << date.ToString();
        }
    }
    EXPECT_GE(fewest.front(), 6);
    EXPECT_LE(fewest.front(), 9);
    EXPECT_GE(fewest.back(), 18);
    // The gentler days are proven again here; the record's count is the solver's.
    for (int day = 0; day < 4; ++day) {
        const auto made = DailyLevel::Make(Date("2027-01-04").AddDays(day));
        EXPECT_EQ(ProvenFewest(made->level), made->fewest);
    }
}

TEST(MadeLevels, EndlessLevelsAreProvenAndRiseOnTheWhole) {
    std::vector<int> fewest;
    for (int number = 1; number <= 50; ++number) {
        const auto made = EndlessLevel::Make(number);
        ASSERT_TRUE(made) << number;
        EXPECT_EQ(ProvenFewest(made->level), made->fewest) << "E" << number;
        // Index 0 holds E1, so a group starting at index 10 covers E11 to E20.
        fewest.push_back(made->fewest);
    }
    EXPECT_GE(*std::min_element(fewest.begin(), fewest.end()), 4);
    // Returns the sum of ten counts, not their average. Every group has ten levels, so comparing
    // sums orders them just as averages would.
    const auto tenAverage = [&](int from) { return std::accumulate(fewest.begin() + from, fewest.begin() + from + 10, 0); };
    // A single level may be easier than the one before it; only the groups of ten must not fall.
    // Equal groups pass here, and the next check demands a real rise from the first ten to the
    // last.
    for (int from = 10; from < 50; from += 10) EXPECT_GE(tenAverage(from), tenAverage(from - 10)) << from;
    EXPECT_GT(tenAverage(40), tenAverage(0));
    EXPECT_EQ(EndlessLevel::Settings(1).size, Index2(3, 4));
    // Past 64 cells no start as deep as asked is ever proven, so the ladder stays within them.
    for (const int number : {191, 201, 400, EndlessLevel::MostNumber}) {
        EXPECT_EQ(EndlessLevel::Settings(number).size, Index2(8, 8)) << number;
        EXPECT_EQ(EndlessLevel::Settings(number).minMoves, 23) << number;
    }
    // Valid numbers run from 1 to MostNumber inclusive, and one step outside either end gives no
    // level.
    EXPECT_FALSE(EndlessLevel::Make(0));
    EXPECT_FALSE(EndlessLevel::Make(EndlessLevel::MostNumber + 1));
}

}  // namespace
}  // namespace railslide
