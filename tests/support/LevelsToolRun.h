#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "LevelsTool.h"

namespace railslide::testing {

// What one run of the authoring command line said and returned.
struct ToolOutcome {
    int code;
    std::string out;
    std::string err;
};

// Runs railslide-levels in-process; `input` stands in for standard input.
inline ToolOutcome RunTool(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = tools::RunLevelsTool(args, in, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace railslide::testing
