#pragma once

#include <optional>

#include "grid/CalendarDate.h"
#include "grid/LevelGenerator.h"
#include "grid/MadeLevel.h"

namespace railslide {

// The level of a calendar date, the same on every device: Monday's the gentlest, Sunday's the
// hardest, with the size, the gold and the tunnel varied by the date.
class DailyLevel {
public:
    static GeneratorSettings Settings(const CalendarDate& date);
    // The shipped record for the date when there is one, otherwise the generator's.
    static std::optional<MadeLevel> Make(const CalendarDate& date);
    // The same, to be advanced off the frame: already done for a shipped record.
    static MakeTask Begin(const CalendarDate& date);
    // The generator's level, never the record, whole or a piece at a time.
    static std::optional<MadeLevel> Fresh(const CalendarDate& date);
    static MakeTask BeginFresh(const CalendarDate& date);
    static bool Shipped(const CalendarDate& date);
};

// Endless level N (from 1): sizes from 3 x 4 up to 8 x 8, the fewest swipes from 4 up to 23,
// gold and tunnels mixed in, rising slowly with N.
class EndlessLevel {
public:
    static constexpr int MostNumber = 1'000'000;

    static GeneratorSettings Settings(int number);
    static std::optional<MadeLevel> Make(int number);
    static MakeTask Begin(int number);
    static std::optional<MadeLevel> Fresh(int number);
    static MakeTask BeginFresh(int number);
    static bool Shipped(int number);
};

}  // namespace railslide
