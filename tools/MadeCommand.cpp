/*
 * Makes a level from a date or a number and saves it to a file. Both commands run through one
 * template, which takes the parsing, making and naming steps as function pointers and is given the
 * key type by the caller. Control passes from sorting the words to parsing the key, asking whether
 * the file may be written, making the level, and saving it. The result line is printed only after
 * the save has succeeded.
 */
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/CalendarDate.h"
#include "grid/DailyLevel.h"

namespace railslide::tools {

namespace {

// daily and endless share everything but how the word after the command names the level.
template <typename Key>
int RunMade(Arguments args, std::ostream& out, std::ostream& err, std::string_view command, std::string_view usage,
            std::optional<Key> (*parse)(const std::string&), std::optional<MadeLevel> (*make)(Key),
            std::optional<MadeLevel> (*fresh)(Key), std::string (*name)(Key)) {
    bool force = false;
    bool generate = false;
    std::vector<std::string> words;
    for (const std::string& arg : args) {
        if (arg == "--force") {
            force = true;
        } else if (arg == "--fresh") {
            generate = true;
        } else if (arg.starts_with("--")) {
            err << "railslide-levels " << command << ": unknown option " << arg << '\n';
            return ExitUnusable;
        } else {
            words.push_back(arg);
        }
    }
    // Exactly two words: the key first, then the file to write.
    if (words.size() != 2) {
        err << "usage: railslide-levels " << usage << '\n';
        return ExitUnusable;
    }
    const std::optional<Key> key = parse(words[0]);
    if (!key) {
        err << "railslide-levels " << command << ": " << words[0] << " is not "
            << (command == "daily" ? "a date as YYYY-MM-DD" : "a level number from 1 to 1000000") << '\n';
        return ExitUnusable;
    }
    const std::string& file = words[1];
    // Asked before the level is made, so a refused file costs no search.
    if (!MayWrite(file, force, err)) return ExitUnusable;
    // What is logged while the level is made is dropped. The old sink must be put back before any
    // return, and before SaveLevel, whose log lines should still come through.
    const platform::Log::Sink previous = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    const std::optional<MadeLevel> made = generate ? fresh(*key) : make(*key);
    platform::Log::SetSink(previous);
    if (!made) {
        err << file << ": no proven level for " << name(*key) << '\n';
        return ExitLevelFailed;
    }
    if (!SaveLevel(made->level, file, err)) return ExitUnusable;
    out << file << ": " << made->fewest << (made->fewest == 1 ? " swipe" : " swipes") << ", " << name(*key) << ", "
        << (made->shipped ? "shipped" : "generated") << ", attempt " << made->attempt << ", draw " << made->draw << '\n';
    return ExitOk;
}

// Plain functions with exactly the signatures that RunMade's pointers take.
std::optional<CalendarDate> ParseDate(const std::string& text) { return CalendarDate::Parse(text); }
std::optional<MadeLevel> MakeDaily(CalendarDate date) { return DailyLevel::Make(date); }
std::optional<MadeLevel> FreshDaily(CalendarDate date) { return DailyLevel::Fresh(date); }
std::string DailyName(CalendarDate date) { return "daily " + date.ToString(); }

std::optional<int> ParseNumber(const std::string& text) {
    const auto value = ParseWhole(text);
    // The range is checked on the unsigned 64-bit value, before the cast to int could cut it: 0 is
    // refused and MostNumber itself is accepted.
    if (!value || *value < 1 || *value > static_cast<std::uint64_t>(EndlessLevel::MostNumber)) return std::nullopt;
    return static_cast<int>(*value);
}
std::optional<MadeLevel> MakeEndless(int number) { return EndlessLevel::Make(number); }
std::optional<MadeLevel> FreshEndless(int number) { return EndlessLevel::Fresh(number); }
std::string EndlessName(int number) { return "endless E" + std::to_string(number); }

}  // namespace

int RunDaily(Arguments args, std::ostream& out, std::ostream& err) {
    return RunMade<CalendarDate>(args, out, err, "daily", DailyUsage, ParseDate, MakeDaily, FreshDaily, DailyName);
}

int RunEndless(Arguments args, std::ostream& out, std::ostream& err) {
    return RunMade<int>(args, out, err, "endless", EndlessUsage, ParseNumber, MakeEndless, FreshEndless, EndlessName);
}

}  // namespace railslide::tools
