#include <algorithm>
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelAuthoring.h"
#include "grid/Rulebook.h"

namespace railslide::tools {

int RunCheck(Arguments args, std::ostream& out, std::ostream& err) {
    bool write = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--write") {
            write = true;
        } else if (arg.starts_with("--")) {
            err << "railslide-levels check: unknown option \"" << arg << "\"\n";
            return ExitUnusable;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << "usage: railslide-levels check FILE... [--write]\n";
        return ExitUnusable;
    }

    int result = ExitOk;
    for (const std::string& file : files) {
        std::optional<Level> level = LoadLevel(file, err);
        if (!level) {
            result = ExitUnusable;
            continue;
        }
        // The game plays the ends the file holds; --write replaces them with the road's.
        const Level stored = *level;
        level->CheckLevel();
        if (level->isLevelCorrect) {
            out << file << ": ok start " << level->start.ToString() << " finish " << level->finish.ToString() << '\n';
        } else {
            out << file << ": " << level->errorString << '\n';
            result = std::max(result, ExitLevelFailed);
        }
        // The verdict above is the validator's alone; the game asks more of a level.
        if (const std::string why = Rulebook::Refusal(*level); !why.empty()) {
            out << file << ": cannot be played: " << why << '\n';
            result = std::max(result, ExitLevelFailed);
        }
        // Both verdicts above may pass a level that no player can finish, or one the player
        // finishes without a swipe.
        std::optional<SolveResult> search;
        if (const std::string why = LevelAuthoring::CannotBeWon(write ? *level : stored, search); !why.empty()) {
            out << file << ": cannot be won: " << why << '\n';
            result = std::max(result, ExitLevelFailed);
        } else if (search && search->outcome == SolveResult::Outcome::Solved && search->swipes.empty()) {
            out << file << ": won at the start: its road is complete before any swipe; shuffle it\n";
            result = std::max(result, ExitLevelFailed);
        }
        if (write && !SaveLevel(*level, file, err)) result = ExitUnusable;
    }
    return result;
}

}  // namespace railslide::tools
