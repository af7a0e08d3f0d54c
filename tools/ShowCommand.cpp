/*
 * Prints one level for a person to read: its size and verdict, any reason it cannot be played, and
 * its solved and starting layouts side by side. The file is only read, so what CheckLevel works
 * out is shown but not stored. The drawings are printed even for a level that fails.
 */
#include <algorithm>
#include <ostream>
#include <vector>

#include "LevelsTool.h"
#include "grid/LevelPicture.h"
#include "grid/Rulebook.h"

namespace railslide::tools {

int RunShow(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        err << "usage: railslide-levels show FILE\n";
        return ExitUnusable;
    }
    const std::string& file = args[0];
    std::optional<Level> level = LoadLevel(file, err);
    if (!level) return ExitUnusable;

    // The verdict and the ends are worked out afresh: a draft may not store them yet.
    level->CheckLevel();
    out << file << ": " << level->size.x << 'x' << level->size.y << ", ";
    if (level->isLevelCorrect) {
        out << "ok start " << level->start.ToString() << " finish " << level->finish.ToString() << '\n';
    } else {
        out << level->errorString << '\n';
    }
    const std::string refusal = Rulebook::Refusal(*level);
    if (!refusal.empty()) out << file << ": cannot be played: " << refusal << '\n';

    const std::vector<std::string> solved = LevelPicture::Draw(*level, level->items);
    const std::vector<std::string> start = LevelPicture::Draw(*level, level->itemsShuffled);
    // Wide enough for the heading "solved", which has 6 letters, plus a gap of 3. A level 4 wide
    // gets a column of 9, and one 10 wide gets 13.
    const std::size_t column = std::max<std::size_t>(static_cast<std::size_t>(level->size.x), 6) + 3;
    const auto pad = [column](std::string text) {
        text.resize(column, ' ');
        return text;
    };
    out << pad("solved") << "start\n";
    for (std::size_t row = 0; row < solved.size(); ++row) {
        out << pad(solved[row]) << (row < start.size() ? start[row] : std::string()) << '\n';
    }
    // Success needs both a correct level and no refusal from the rulebook.
    return level->isLevelCorrect && refusal.empty() ? ExitOk : ExitLevelFailed;
}

}  // namespace railslide::tools
