/*
 * Turns calendar dates into text and into a running count of days, and back. Parse lets through
 * only dates that exist. Weekday is worked out from DayNumber, and a date is moved by days through
 * the count and back, so month ends and leap years need no special handling there.
 */
#include "grid/CalendarDate.h"

#include <cstdio>

namespace railslide {

namespace {

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = digits(0, 4);
    const auto month = digits(5, 2);
    const auto day = digits(8, 2);
    // The month must be known to be 1 to 12 before the next line uses it as an index into the days
    // table.
    if (!year || !month || !day || *year < 2000 || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

// Howard Hinnant's days-from-civil, in whole numbers only.
std::int64_t CalendarDate::DayNumber() const {
    // January and February count towards the year before, so a year runs from March and its leap
    // day comes last. For 2027-01-01, y is 2026, doy 306 and doe 9802, which gives day 20819.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDayNumber(std::int64_t days) {
    const std::int64_t z = days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down to its era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return CalendarDate{year, month, day};
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = DayNumber();
    // The remainder is negative for days before 1970, and the 7 lifts it above zero. Day 20819
    // leaves 1, and 1 + 7 + 3 gives 4, a Friday.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

}  // namespace railslide
