#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace railslide {

// A day of the calendar as the player's clock names it, with no time or zone: the daily level
// is one per such day, wherever the player is.
struct CalendarDate {
    int year = 2027;
    int month = 1;
    int day = 1;

    // Strictly YYYY-MM-DD, a day that exists, in the years 2000 to 9999.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01 and back.
    static CalendarDate FromDayNumber(std::int64_t days);
    std::int64_t DayNumber() const;

    std::string ToString() const;
    // 0 for Monday to 6 for Sunday.
    int Weekday() const;
    CalendarDate AddDays(std::int64_t days) const { return FromDayNumber(DayNumber() + days); }

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace railslide
