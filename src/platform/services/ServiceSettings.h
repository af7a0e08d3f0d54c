#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace railslide::platform {

// Settings of the store-like services, read from assets/config/services.json. The file is
// treated as untrusted: a field of the wrong type or out of range is refused with one line
// naming the file and the field, and keeps its default; a file that is missing or not a JSON
// object leaves every default. Nothing in it can stop the game. The reader logs nothing: each
// refusal is added to `problems`, for the caller to report.
//
//     {
//       "rewardedVideoNetwork": "demo",        "none" or "demo"
//       "demoVideoSeconds": 5,                 length of the demo video, 0.5 to 60
//       "shareEnabled": true,
//       "shareMessage": "…",
//       "makersPageUrl": "https://…",          http(s), or empty for none
//       "ratingPageUrl": "https://…",          where a rating goes: http(s) or market://;
//                                              empty: the store page of packageIdentifier
//       "packageIdentifier": "com.railslide.game",
//       "socialPlatform": "offline",           "offline" (a local user who signs in) or "none"
//       "developmentPanel": false              the game scene's level jump buttons
//     }
class ServiceSettings {
public:
    std::string rewardedVideoNetwork = "demo";
    float demoVideoSeconds = 5.0f;
    bool shareEnabled = true;
    std::string shareMessage = "I am sliding rails in Railslide. Can you clear more levels?";
    std::string makersPageUrl;
    std::string ratingPageUrl;
    std::string packageIdentifier = "com.railslide.game";
    std::string socialPlatform = "offline";
    // Off in every shipped build: the panel rewrites "current level" at a tap.
    bool developmentPanel = false;

    static ServiceSettings Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    // The same rules over text already read; `fileName` names it in the problems.
    static ServiceSettings Parse(const std::string& text, const std::string& fileName,
                                 std::vector<std::string>& problems);

    // The settings the services read; the program installs what it loaded at start-up.
    static ServiceSettings& Instance();

    // ratingPageUrl, or "market://details?id=" and the package identifier without one.
    std::string RatingAddress() const;
};

}  // namespace railslide::platform
