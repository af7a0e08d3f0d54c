// The services' settings file: every field falls back to its default rather than stop the game.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/services/ServiceSettings.h"

using namespace railslide;

// Parse hands back settings whatever the text holds and lists its complaints separately, so the
// limits below are checked even when problems were found.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::vector<std::string> problems;
    const platform::ServiceSettings settings =
        platform::ServiceSettings::Parse(std::string(fuzz::Text(data, size)), "services.json", problems);
    for (const std::string& problem : problems) {
        fuzz::ExpectOneLine(problem);
        fuzz::Expect(problem.starts_with("services.json: "), "each problem names the file", problem);
    }
    // Both ends of the range are allowed: 0.5 and 60 seconds pass.
    fuzz::Expect(std::isfinite(settings.demoVideoSeconds) && settings.demoVideoSeconds >= 0.5f &&
                     settings.demoVideoSeconds <= 60.0f,
                 "the video length is in range");
    fuzz::Expect(settings.rewardedVideoNetwork == "none" || settings.rewardedVideoNetwork == "demo", "a known network");
    fuzz::Expect(settings.socialPlatform == "offline" || settings.socialPlatform == "none", "a known platform");
    // The prefix covers both http and https; an empty address means that there is none.
    fuzz::Expect(settings.makersPageUrl.empty() || settings.makersPageUrl.starts_with("http"), "a web address or none");
    // The limit counts bytes, so a message with accented letters in UTF-8 reaches it with fewer
    // than 1000 characters.
    fuzz::Expect(settings.shareMessage.size() <= 1000, "a share message of bounded length");
    return 0;
}
