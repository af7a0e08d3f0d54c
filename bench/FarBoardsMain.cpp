// Writes the boards the solver is measured on far from the start as level files, so that the
// level tool's `solve` can be timed on them as a whole process (memory included):
//   railslide_far_boards DIR [SWIPES]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "grid/LevelFile.h"
#include "support/FarBoards.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: railslide_far_boards DIR [SWIPES]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int swipes = argc > 2 ? std::atoi(argv[2]) : 300;
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const auto& board : railslide::testing::FarBoards(RAILSLIDE_ASSETS_DIR, 10, 3, swipes)) {
        const std::filesystem::path file = folder / ("far_" + std::to_string(++n) + ".json");
        std::string error;
        if (!railslide::LevelFile::Save(board.level, file, &error)) {
            std::cerr << error << '\n';
            return 1;
        }
        std::cout << file.string() << ": " << board.name << '\n';
    }
    return 0;
}
