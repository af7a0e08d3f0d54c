#pragma once

#include <filesystem>
#include <optional>

namespace railslide::app {

// Where the window stood when the game last closed, kept in "window.json" in the data
// folder so the next start opens it there. The file is the player's own but still read with
// care: anything out of range is refused with one log line naming the file, and the window
// opens where it would without it.
struct WindowPlace {
    static constexpr const char* FileName = "window.json";

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    static std::optional<WindowPlace> Load(const std::filesystem::path& dataDir);
    // Atomically; false (with a log line) when it could not be written.
    bool Save(const std::filesystem::path& dataDir) const;
};

}  // namespace railslide::app
