/*
 * Turns one level file into a link and prints it on `out`. The arguments are first sorted into a
 * base address and a file name; then the level is loaded, encoded and read back before the link is
 * printed. Bad usage and a file that does not load are told on `err`, while a level that has no
 * link is reported on `out`.
 */
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelCode.h"

namespace railslide::tools {

int RunLink(Arguments args, std::ostream& out, std::ostream& err) {
    std::string base = RAILSLIDE_HOMEPAGE;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--base") {
            // An empty value is refused like a missing one. When --base is repeated, the last one
            // counts.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "railslide-levels link: --base needs the game's address, for example https://example.org/railslide/\n";
                return ExitUnusable;
            }
            base = args[++i];
        } else if (arg.starts_with("--")) {
            err << "railslide-levels link: unknown option \"" << arg << "\"\n";
            return ExitUnusable;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        err << "usage: railslide-levels " << LinkUsage << '\n';
        return ExitUnusable;
    }
    const std::string& file = files.front();
    const std::optional<Level> level = LoadLevel(file, err);
    if (!level) return ExitUnusable;
    std::string why;
    const std::optional<std::string> code = LevelCode::Encode(*level, &why);
    // The file itself could be read by now, so the exit code blames the level and not the file.
    if (!code) {
        out << file << ": has no link: " << why << '\n';
        return ExitLevelFailed;
    }
    // A link is only worth handing on when the game that opens it takes the level.
    if (const LevelCodeResult back = LevelCode::Read(*code); !back) {
        out << file << ": has no link: " << back.error << '\n';
        return ExitLevelFailed;
    }
    out << LevelCode::Link(base, *code) << '\n';
    return ExitOk;
}

}  // namespace railslide::tools
