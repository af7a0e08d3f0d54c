// The cloud progress text: the number of the highest finished level, as a backend hands it on.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "FuzzSupport.h"
#include "menu/PlayCloudDataManager.h"

using namespace railslide;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    const std::optional<std::int32_t> progress = PlayCloudDataManager::ParseProgress(text);
    if (!progress) return 0;
    // Opening levels 1 .. progress + 1 must not overflow.
    fuzz::Expect(*progress >= 0 && *progress < INT32_MAX, "progress leaves a next level to open");
    // Whatever was accepted is the decimal number the text holds.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    fuzz::Expect(errno == 0 && value == *progress, "the text holds that number", text);
    return 0;
}
