#include "grid/MadeLevel.h"

#include <utility>

namespace railslide {

std::uint64_t LevelMaker::Seed(std::uint64_t salt, std::int64_t key, int attempt) {
    // splitmix64's finaliser: whole-number arithmetic, the same on every build.
    std::uint64_t z = salt + static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(attempt);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) & 0xFFFFFFFFull;
}

std::optional<MadeLevel> LevelMaker::Fresh(GeneratorSettings settings, std::uint64_t salt, std::int64_t key) {
    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        settings.seed = Seed(salt, key, attempt);
        GenerateResult result = LevelGenerator::Generate(settings);
        if (!result || !result.generated->proven) continue;
        GeneratedLevel& made = *result.generated;
        return MadeLevel{std::move(made.level), static_cast<int>(made.solution.size()), attempt, made.draws, false};
    }
    return std::nullopt;
}

std::optional<MadeLevel> LevelMaker::FromRecord(GeneratorSettings settings, std::uint64_t salt, std::int64_t key,
                                                std::uint32_t record) {
    const int attempt = static_cast<int>(record >> 20 & 0xF);
    const int draw = static_cast<int>(record >> 8 & 0xFFF);
    const int fewest = static_cast<int>(record & 0xFF);
    if (fewest < 1) return std::nullopt;
    settings.seed = Seed(salt, key, attempt);
    std::optional<Level> level = LevelGenerator::Replay(settings, draw);
    if (!level) return std::nullopt;
    return MadeLevel{std::move(*level), fewest, attempt, draw, true};
}

}  // namespace railslide
