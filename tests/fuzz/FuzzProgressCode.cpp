// The progress code a player pastes: any text is refused in one line or read as a record the
// game can hold, and a record read back encodes to a code that reads as the same record.
#include "FuzzSupport.h"
#include "flow/ProgressCode.h"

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
    std::string again;
    const std::optional<ProgressRecord> back = ProgressCode::Decode(ProgressCode::Encode(*record), again);
    fuzz::Expect(back && back->lastLevel == record->lastLevel && back->currentLevel == record->currentLevel &&
                     back->bestSwipes == record->bestSwipes && back->character == record->character &&
                     back->environment == record->environment,
                 "a code read back encodes to the same record", text);
    return 0;
}
