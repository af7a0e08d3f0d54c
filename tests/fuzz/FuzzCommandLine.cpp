// The command line: arguments are the input split at zero bytes.
#include <vector>

#include "FuzzSupport.h"
#include "app/Options.h"

using namespace railslide;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view text = fuzz::Text(data, size);
    // Takes at most 64 arguments and drops the rest. Two zero bytes in a row give an empty
    // argument, while a zero at the very end adds none: "a", zero, "b", zero gives just "a" and
    // "b".
    while (!text.empty() && args.size() < 64) {
        const auto zero = text.find('\0');
        args.emplace_back(text.substr(0, zero));
        text = zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1);
    }
    std::string error;
    const auto options = app::ParseOptions(args, error);
    if (!options) {
        fuzz::Expect(!error.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Expect(options->seedGiven || options->seed == 0, "no seed unless one was given");
    return 0;
}
