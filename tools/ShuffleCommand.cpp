#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "LevelsTool.h"
#include "grid/RoadSearch.h"
#include "platform/core/Random.h"

namespace railslide::tools {

int RunShuffle(Arguments args, std::ostream& out, std::ostream& err) {
    std::optional<std::uint64_t> seed;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--seed") {
            const auto value = i + 1 < args.size() ? ParseWhole(args[i + 1]) : std::nullopt;
            if (!value) {
                err << "railslide-levels shuffle: --seed needs a whole number from 0 to 18446744073709551615\n";
                return ExitUnusable;
            }
            seed = value;
            ++i;
        } else if (arg.starts_with("--")) {
            err << "railslide-levels shuffle: unknown option \"" << arg << "\"\n";
            return ExitUnusable;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << "usage: railslide-levels shuffle FILE... [--seed N]\n";
        return ExitUnusable;
    }
    if (!seed) {
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
        err << "seed " << *seed << '\n';
    }
    // One seed for the whole run: the generator and the walk's order carry from file to file,
    // so the same files in the same order with the same seed give the same layouts.
    platform::Random random(*seed);
    ShuffleWalk walk;

    int result = ExitOk;
    LogToStream log(err);
    for (const std::string& file : files) {
        std::optional<Level> level = LoadLevel(file, err);
        if (!level) {
            result = ExitUnusable;
            continue;
        }
        log.SetPrefix(file + ": ");
        if (!level->ShuffleItems(random, walk)) {
            result = std::max(result, ExitLevelFailed);
            continue;
        }
        if (!SaveLevel(*level, file, err)) {
            result = ExitUnusable;
            continue;
        }
        out << file << ": shuffled\n";
        // The gap's walk may stay among plain tiles: a start whose road is already whole is
        // a level the player finishes before touching it.
        const RoadGrid start = RoadGrid::FromLevel(*level);
        if (level->itemsShuffled == level->items) {
            err << file << ": the shuffled layout is the solved one; try another seed\n";
        } else if (RoadSearch().IsComplete(start, start.GoldCount())) {
            err << file << ": the road is complete at the start; try another seed\n";
        }
    }
    return result;
}

}  // namespace railslide::tools
