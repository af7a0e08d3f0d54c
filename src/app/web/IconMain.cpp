// Writes the game's icons for the page and its manifest: railslide-icon FOLDER
#include <iostream>
#include <string>

#include "content/art/AppIcon.h"
#include "platform/gl/PngWriter.h"

// Exits with 2 when the arguments are wrong and 1 when an icon cannot be written, so a build can
// tell them apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: railslide-icon FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    struct Icon {
        const char* file;
        int size;
        bool maskable;
    };
    for (const Icon icon : {Icon{"icon-192.png", 192, false}, Icon{"icon-512.png", 512, false},
                            Icon{"icon-maskable-512.png", 512, true}}) {
        const auto image = railslide::content::BuildAppIcon(icon.size, icon.maskable);
        std::string error;
        // The slash is added here, so FOLDER needs none at its end. The first failure stops the
        // run, and icons written before it stay in the folder.
        if (!railslide::platform::gl::PngWriter::Write(folder + "/" + icon.file, image.width, image.height,
                                                        image.rgba.data(), &error)) {
            std::cerr << "railslide-icon: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
