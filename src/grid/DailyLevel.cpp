#include "grid/DailyLevel.h"

#include <algorithm>
#include <array>

#include "grid/ShippedLevels.h"

namespace railslide {

namespace {

constexpr std::uint64_t DailySalt = 0xDA11'7E7E'0000'0001ull;
constexpr std::uint64_t EndlessSalt = 0xE4D1'E550'0000'0002ull;

// The date's own draws for its features, apart from the seeds of its attempts.
std::uint64_t Features(std::uint64_t salt, std::int64_t key) { return LevelMaker::Seed(salt ^ 0xFEA7ull, key, 0); }

struct Day {
    int least;
    int most;
    std::array<Index2, 2> sizes;
    int gold;
    bool tunnels;
};

// Monday to Sunday.
// Each day's range lies above the day before's, so the week rises whatever the draws.
constexpr std::array<Day, 7> Week = {{
    {6, 7, {Index2(4, 4), Index2(4, 5)}, 1, false},
    {8, 9, {Index2(4, 5), Index2(4, 5)}, 1, false},
    {10, 11, {Index2(4, 5), Index2(5, 5)}, 2, true},
    {12, 13, {Index2(5, 5), Index2(5, 5)}, 2, true},
    {14, 15, {Index2(5, 5), Index2(5, 6)}, 2, true},
    {16, 17, {Index2(5, 6), Index2(5, 6)}, 2, true},
    {18, 22, {Index2(5, 6), Index2(6, 6)}, 2, true},
}};

struct Step {
    Index2 size;
    // The deepest start asked for at this size, so that every level is still proven.
    int deepest;
};

// The ladder ends at 8 x 8: past 64 cells the proof reaches too few swipes deep for a start
// as deep as asked to be proven, so an 8 x 9 step gave no level at all.
constexpr std::array<Step, 10> EndlessSizes = {{
    {Index2(3, 4), 6},
    {Index2(4, 4), 9},
    {Index2(4, 5), 11},
    {Index2(5, 5), 14},
    {Index2(5, 6), 16},
    {Index2(6, 6), 18},
    {Index2(6, 7), 20},
    {Index2(7, 7), 21},
    {Index2(7, 8), 22},
    {Index2(8, 8), 23},
}};

// Endless levels move to the next size every this many.
constexpr int EndlessStretch = 20;

}  // namespace

GeneratorSettings DailyLevel::Settings(const CalendarDate& date) {
    const Day& day = Week[date.Weekday()];
    const std::uint64_t h = Features(DailySalt, date.DayNumber());
    GeneratorSettings settings;
    settings.size = day.sizes[h & 1];
    settings.gold = static_cast<int>((h >> 8) % static_cast<std::uint64_t>(day.gold + 1));
    settings.mines = day.tunnels && (h >> 16) % 3 == 0;
    settings.minMoves = day.least;
    settings.maxMoves = day.most;
    return settings;
}

bool DailyLevel::Shipped(const CalendarDate& date) {
    const std::int64_t index = date.DayNumber() - ShippedDailyFirstDay();
    return index >= 0 && index < static_cast<std::int64_t>(ShippedDaily().size());
}

std::optional<MadeLevel> DailyLevel::Fresh(const CalendarDate& date) {
    return LevelMaker::Fresh(Settings(date), DailySalt, date.DayNumber());
}

MakeTask DailyLevel::BeginFresh(const CalendarDate& date) { return MakeTask(Settings(date), DailySalt, date.DayNumber()); }

MakeTask DailyLevel::Begin(const CalendarDate& date) {
    if (Shipped(date)) {
        const auto record = ShippedDaily()[static_cast<std::size_t>(date.DayNumber() - ShippedDailyFirstDay())];
        if (auto made = LevelMaker::FromRecord(Settings(date), DailySalt, date.DayNumber(), record)) return MakeTask(std::move(made));
    }
    return BeginFresh(date);
}

std::optional<MadeLevel> DailyLevel::Make(const CalendarDate& date) {
    MakeTask task = Begin(date);
    while (!task.Advance(4096)) {
    }
    return std::move(task.Result());
}

GeneratorSettings EndlessLevel::Settings(int number) {
    const int n = std::clamp(number, 1, MostNumber);
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>((n - 1) / EndlessStretch), EndlessSizes.size() - 1);
    const Step& step = EndlessSizes[index];
    const std::uint64_t h = Features(EndlessSalt, n);
    GeneratorSettings settings;
    settings.size = step.size;
    const int goldRoom = n <= 5 ? 0 : std::min<int>(2, static_cast<int>(index) + 1);
    settings.gold = static_cast<int>((h >> 8) % static_cast<std::uint64_t>(goldRoom + 1));
    settings.mines = n > 10 && (h >> 16) % 4 == 0;
    settings.minMoves = std::min(4 + (n - 1) / 10, step.deepest);
    settings.maxMoves = settings.minMoves + 2;
    return settings;
}

bool EndlessLevel::Shipped(int number) { return number >= 1 && number <= static_cast<int>(ShippedEndless().size()); }

std::optional<MadeLevel> EndlessLevel::Fresh(int number) {
    if (number < 1 || number > MostNumber) return std::nullopt;
    return LevelMaker::Fresh(Settings(number), EndlessSalt, number);
}

MakeTask EndlessLevel::BeginFresh(int number) {
    if (number < 1 || number > MostNumber) return MakeTask(std::nullopt);
    return MakeTask(Settings(number), EndlessSalt, number);
}

MakeTask EndlessLevel::Begin(int number) {
    if (number < 1 || number > MostNumber) return MakeTask(std::nullopt);
    if (Shipped(number)) {
        if (auto made = LevelMaker::FromRecord(Settings(number), EndlessSalt, number, ShippedEndless()[number - 1])) {
            return MakeTask(std::move(made));
        }
    }
    return BeginFresh(number);
}

std::optional<MadeLevel> EndlessLevel::Make(int number) {
    MakeTask task = Begin(number);
    while (!task.Advance(4096)) {
    }
    return std::move(task.Result());
}

}  // namespace railslide
