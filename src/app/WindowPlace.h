#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace railslide::app {

struct WindowPlaceLoadResult;

// Where the window stood when the game last closed, kept in "window.json" in the data
// folder so the next start opens it there. The file is the player's own but still read with
// care: anything out of range refuses the file, and the window opens where it would without it.
struct WindowPlace {
    static constexpr const char* FileName = "window.json";

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    static WindowPlaceLoadResult Load(const std::filesystem::path& dataDir);
    // Atomically; false, with one line naming the file and the problem in `error`, when it
    // could not be written.
    bool Save(const std::filesystem::path& dataDir, std::string* error) const;
};

// A window place, or why there is none: one line naming the file and the problem. No file at
// all is no place and no problem.
struct WindowPlaceLoadResult {
    std::optional<WindowPlace> place;
    std::string error;

    explicit operator bool() const { return place.has_value(); }
};

}  // namespace railslide::app
