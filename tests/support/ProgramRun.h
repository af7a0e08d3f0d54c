#pragma once

// What the program tests share: the two programs on the command line, the `state` lines a
// script printed, and the editor driven headless. The test files define RAILSLIDE_PROGRAM and
// RAILSLIDE_LEVELS_TOOL.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace railslide::testing {

inline std::string Tool(const std::string& arguments) {
    return std::string("'") + RAILSLIDE_LEVELS_TOOL + "' " + arguments;
}

// The last line a script printed, parsed (a discarded value when it is not JSON).
inline nlohmann::json LastState(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

// The swipes of "FILE: N swipes: down left ... (states ...)", as script lines that play them.
inline std::string SwipesOf(const std::string& solved) {
    const auto colon = solved.find("swipes: ");
    const auto open = solved.find(" (states");
    if (colon == std::string::npos || open == std::string::npos) return {};
    std::istringstream words(solved.substr(colon + 8, open - colon - 8));
    std::string script;
    for (std::string word; words >> word;) script += "swipe " + word + "\nframes 20\n";
    return script;
}

// The editor headless on a phone-sized screen, opened with `arguments` and driven by
// `script`; every `state` line parsed.
struct Edit {
    ShellRun run;
    std::vector<nlohmann::json> states;
};
inline Edit RunEditor(const TempFolder& folder, const std::string& arguments, const std::string& script) {
    folder.Write("edit.txt", script);
    Edit edit;
    edit.run = Shell(folder.path, std::string("'") + RAILSLIDE_PROGRAM +
                                      "' --headless --seed 5 --window 540x960 --data-dir data " + arguments +
                                      " --script edit.txt");
    std::istringstream lines(edit.run.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') edit.states.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return edit;
}

// A road up the second column of the new 4 x 5 draft, whose gap is in the bottom left corner.
inline constexpr const char* PaintRoad = "wait-until roadBrush\ntap roadBrush\n"
                                         "tap cell 1 0\ntap cell 1 1\ntap cell 1 2\ntap cell 1 3\ntap cell 1 4\n";
inline const std::vector<std::string> RoadPicture{"oFoo", "o=oo", "o=oo", "o=oo", ".Soo"};

}  // namespace railslide::testing
