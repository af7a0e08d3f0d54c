// The progress code a player pastes: any text is refused in one line or read as a record the
// game can hold, and a record read back encodes to a code that reads as the same record.
#include "FuzzSupport.h"
#include "flow/ProgressCode.h"
#include "grid/CalendarDate.h"

using namespace railslide;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    std::string error;
    const std::optional<ProgressRecord> record = ProgressCode::Decode(text, error);
    if (!record) {
        fuzz::ExpectOneLine(error);
        return 0;
    }
    fuzz::Expect(record->lastLevel >= 1 && record->lastLevel <= ProgressCode::MaxNumber, "a last level in range", text);
    fuzz::Expect(record->currentLevel >= 1 && record->currentLevel <= ProgressCode::MaxNumber, "a current level in range", text);
    for (const auto& [level, swipes] : record->bestSwipes)
        fuzz::Expect(level >= 1 && level <= ProgressCode::MaxNumber && swipes >= 1, "a best count in range", text);
    for (const auto& [level, swipes] : record->endlessBest)
        fuzz::Expect(level >= 1 && level <= ProgressCode::MaxNumber && swipes >= 1, "an endless best in range", text);
    for (const auto& [day, result] : record->daily) {
        const CalendarDate date = CalendarDate::FromDayNumber(day);
        fuzz::Expect(CalendarDate::Parse(date.ToString()) == date && (result.first > 0 || result.best > 0),
                     "a daily result on a real date", text);
    }
    fuzz::Expect(record->endlessReached >= 1 && record->longestStreak >= 0, "endless and streak records in range", text);
    std::string again;
    const std::optional<ProgressRecord> back = ProgressCode::Decode(ProgressCode::Encode(*record), again);
    fuzz::Expect(back && *back == *record, "a code read back encodes to the same record", text);
    return 0;
}
