// Writes the game's icons, drawn by the game's own code:
//   railslide-icon FOLDER                 the page's icon (32 pixels, the tab's) and its manifest's
//   railslide-icon --hicolor FOLDER NAME  FOLDER/SIZExSIZE/apps/NAME.png for a desktop's icon theme
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "content/art/AppIcon.h"
#include "platform/gl/PngWriter.h"

namespace {

// One picture to write: its full path, its side in pixels, and whether BuildAppIcon is to draw the
// maskable form.
struct Icon {
    std::string file;
    int size;
    bool maskable;
};

int Usage() {
    std::cerr << "usage: railslide-icon FOLDER\n       railslide-icon --hicolor FOLDER NAME\n";
    // The exit code 2 tells a wrong command line from a failed write, which gives 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<Icon> icons;
    // A lone argument with a leading dash, such as --help, gets the usage text instead of becoming
    // a folder name.
    if (args.size() == 1 && !args[0].starts_with("-")) {
        const std::string& folder = args[0];
        icons = {{folder + "/icon-32.png", 32, false},
                 {folder + "/icon-192.png", 192, false},
                 {folder + "/icon-512.png", 512, false},
                 {folder + "/icon-maskable-512.png", 512, true}};
    } else if (args.size() == 3 && args[0] == "--hicolor") {
        for (const int size : {64, 128, 256, 512}) {
            const std::string side = std::to_string(size);
            // With "--hicolor out rail", the first one is out/64x64/apps/rail.png.
            icons.push_back({args[1] + "/" + side + "x" + side + "/apps/" + args[2] + ".png", size, false});
        }
    } else {
        return Usage();
    }
    for (const Icon& icon : icons) {
        std::error_code ec;
        // The error code is not looked at here: if the folder could not be made, the write below
        // fails and gives the reason.
        std::filesystem::create_directories(std::filesystem::path(icon.file).parent_path(), ec);
        const auto image = railslide::content::BuildAppIcon(icon.size, icon.maskable);
        std::string error;
        // The first failure ends the run, and icons written before it stay on disk.
        if (!railslide::platform::gl::PngWriter::Write(icon.file, image.width, image.height, image.rgba.data(), &error)) {
            std::cerr << "railslide-icon: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
