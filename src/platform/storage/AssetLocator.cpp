/*
 * Decides which folder the assets are read from and remembers it for the process. ProcessPlaces
 * gathers the candidates from the option, the environment, the program's location and the build's
 * macros; Resolve picks the first usable one. Locate does both and stores the result, reporting
 * failure to its caller, while Current resolves at first use if nothing is stored yet and always
 * yields a root. Path builds file paths on it.
 */
#include "platform/storage/AssetLocator.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace railslide::platform {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
    // The error_code form does not throw: a path that is missing or cannot be examined simply
    // counts as no folder.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Relies on Linux's /proc. Where the link cannot be read the result is empty, which drops both
// candidates that are worked out from the program's place.
fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

std::optional<AssetLocator::Root>& Chosen() {
    static std::optional<AssetLocator::Root> root;
    return root;
}

}  // namespace

std::optional<AssetLocator::Root> AssetLocator::Resolve(const Places& places, std::string& error) {
    const std::pair<const fs::path&, Source> named[] = {{places.option, Source::Option},
                                                        {places.environment, Source::Environment}};
    // A folder named on purpose is binding: if it is wrong, the search stops with an error rather
    // than quietly using other assets. The option is tried first, so a valid one hides even a bad
    // environment variable.
    for (const auto& [folder, source] : named) {
        if (folder.empty()) continue;
        if (IsFolder(folder)) return Root{folder, source};
        error = std::string(Describe(source)) + " names " + folder.string() + ", which is not a folder";
        return std::nullopt;
    }
    // Holds paths by value, unlike the list above, because the first one is a temporary built
    // here. These are guesses, so one that does not exist is passed over.
    const std::pair<fs::path, Source> found[] = {
        {places.programFolder.empty() ? fs::path() : places.programFolder / "assets", Source::BesideProgram},
        {places.installed, Source::Installed},
        {places.sourceTree, Source::SourceTree},
    };
    for (const auto& [folder, source] : found)
        if (!folder.empty() && IsFolder(folder)) return Root{folder, source};
    error = "no assets folder found (none beside the program, installed or in the source tree); --assets DIR names one";
    return std::nullopt;
}

AssetLocator::Places AssetLocator::ProcessPlaces(fs::path option) {
    Places places;
    places.option = std::move(option);
    // A variable set to nothing counts as not set.
    if (const char* dir = std::getenv("RAILSLIDE_ASSETS"); dir && *dir) places.environment = dir;
    places.programFolder = ProgramFolder();
    // An installed tree may be moved as a whole (a package unpacked under another prefix), so
    // the data folder is first looked for where it lies from the program, then where the build
    // meant to install it.
#ifdef RAILSLIDE_INSTALLED_ASSETS_FROM_PROGRAM
    if (!places.programFolder.empty()) {
        // Normalised by text alone, without touching the disk: from /opt/game/bin, a relative
        // "../share/game" becomes /opt/game/share/game.
        fs::path relative = (places.programFolder / RAILSLIDE_INSTALLED_ASSETS_FROM_PROGRAM).lexically_normal();
        if (IsFolder(relative)) places.installed = std::move(relative);
    }
#endif
#ifdef RAILSLIDE_INSTALLED_ASSETS_DIR
    if (places.installed.empty()) places.installed = RAILSLIDE_INSTALLED_ASSETS_DIR;
#endif
#ifdef RAILSLIDE_SOURCE_ASSETS_DIR
    places.sourceTree = RAILSLIDE_SOURCE_ASSETS_DIR;
#endif
    return places;
}

bool AssetLocator::Locate(const fs::path& option, std::string& error) {
    // On failure the error is filled in and a root stored earlier stays in force.
    std::optional<Root> root = Resolve(ProcessPlaces(option), error);
    if (!root) return false;
    Set(std::move(*root));
    return true;
}

void AssetLocator::Set(Root root) { Chosen() = std::move(root); }

const AssetLocator::Root& AssetLocator::Current() {
    std::optional<Root>& root = Chosen();
    if (!root) {
        std::string error;
        const Places places = ProcessPlaces();
        root = Resolve(places, error);
        // Nothing found, or a variable naming no folder: files are then looked for where the
        // variable points (or in the source tree), so the reader's error names a real place.
        if (!root) root = Root{places.environment.empty() ? places.sourceTree : places.environment,
                               places.environment.empty() ? Source::SourceTree : Source::Environment};
    }
    return *root;
}

// Expects a relative path: by the rules of the / operator an absolute one would replace the root.
fs::path AssetLocator::Path(std::string_view relative) { return Current().folder / fs::path(relative); }

// The texts also go into Resolve's error, as in "RAILSLIDE_ASSETS names /x, which is not a
// folder".
const char* AssetLocator::Describe(Source source) {
    switch (source) {
    case Source::Option: return "--assets";
    case Source::Environment: return "RAILSLIDE_ASSETS";
    case Source::BesideProgram: return "beside the program";
    case Source::Installed: return "installed";
    case Source::SourceTree: return "source tree";
    }
    return "";
}

}  // namespace railslide::platform
