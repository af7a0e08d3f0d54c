#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace railslide::platform {

// Where the shipped files are read from: levels, settings files, the interface font. The
// program sets the folder once at start-up; whatever asks before that gets the folder the same
// rule finds without a command line.
//
// The rule, first match wins: `--assets DIR`, the RAILSLIDE_ASSETS variable, an "assets"
// folder beside the program, the installed data folder (share/railslide under the install
// prefix, found from the program's own folder so a moved install still has it, else at the
// prefix the build was configured for), the source tree's assets for a developer's build. A folder the player names (the
// option or the variable) is taken or refused, never passed over; the others are used only
// when they exist.
class AssetLocator {
public:
    enum class Source { Option, Environment, BesideProgram, Installed, SourceTree };

    // The places the rule looks at; an empty path is not offered.
    struct Places {
        std::filesystem::path option;
        std::filesystem::path environment;
        std::filesystem::path programFolder;
        std::filesystem::path installed;
        std::filesystem::path sourceTree;
    };

    struct Root {
        std::filesystem::path folder;
        Source source = Source::SourceTree;
    };

    // The folder the rule picks among `places`, or nothing with a one-line reason.
    static std::optional<Root> Resolve(const Places& places, std::string& error);
    // This process's places: the variable, the running program's folder, and the installed and
    // source folders the build knows.
    static Places ProcessPlaces(std::filesystem::path option = {});

    // Resolves this process's places with `option` and uses the result from now on.
    static bool Locate(const std::filesystem::path& option, std::string& error);
    static void Set(Root root);
    static const Root& Current();
    // A file under the current folder, `relative` in forward slashes.
    static std::filesystem::path Path(std::string_view relative);

    // "--assets", "RAILSLIDE_ASSETS", "beside the program", "installed", "source tree".
    static const char* Describe(Source source);
};

}  // namespace railslide::platform
