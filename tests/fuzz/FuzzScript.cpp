// Automation scripts: a bad one is refused whole, with the line it broke on; a good one holds
// only numbers the runner can act on.
#include "FuzzSupport.h"
#include "app/Script.h"

using namespace railslide;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string error;
    const auto commands = app::ParseScript(fuzz::Text(data, size), "fuzz.txt", error);
    if (!commands) {
        fuzz::Expect(error.starts_with("fuzz.txt:"), "a refusal names the script and its line", error);
        return 0;
    }
    int line = 0;
    for (const app::ScriptCommand& command : *commands) {
        fuzz::Expect(command.line > line, "commands come in line order");
        line = command.line;
        fuzz::Expect(command.frames >= 0 && command.frames <= app::ScriptCommand::MaxFrames, "frames in range");
        fuzz::Expect(command.seconds >= 0 && command.seconds <= app::ScriptCommand::MaxSeconds, "seconds in range");
    }
    return 0;
}
