// A level code or link from anywhere: any text is refused in one line, or gives a level the
// game can play whose code is the one read, and which reads back as the same level.
#include "FuzzSupport.h"
#include "grid/LevelCode.h"
#include "grid/Rulebook.h"

using namespace railslide;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    // The shape alone, as the editor reads a link to change it.
    const LevelCodeResult parsed = LevelCode::Parse(text);
    if (!parsed) fuzz::ExpectOneLine(parsed.error);
    const LevelCodeResult read = LevelCode::Read(text);
    if (!read) {
        fuzz::ExpectOneLine(read.error);
        return 0;
    }
    fuzz::Expect(parsed.level && *parsed.level == *read.level, "the checks add nothing to the level", text);
    fuzz::Expect(Rulebook::IsPlayable(*read.level), "a level read is one the game plays", text);
    const std::optional<std::string> code = LevelCode::Encode(*read.level);
    fuzz::Expect(code && *code == read.code, "a level read encodes to the code it came from", text);
    const LevelCodeResult again = LevelCode::Read(*code);
    fuzz::Expect(again && *again.level == *read.level, "a code read back gives the same level", text);
    return 0;
}
