/*
 * Runs RunLevelsTool on the standard streams, exiting with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "LevelsTool.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return railslide::tools::RunLevelsTool(args, std::cout, std::cerr);
}
