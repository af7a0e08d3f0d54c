/*
 * Makes a level from a salt and a key by trying up to MostAttempts seeds until the generator
 * returns a proven level. Fresh runs a MakeTask to its end; FromRecord skips the search and
 * replays the attempt and draw kept in a record. Both take their seeds from Seed, so changing it
 * would make existing records replay different levels.
 */
#include "grid/MadeLevel.h"

#include <utility>

namespace railslide {

std::uint64_t LevelMaker::Seed(std::uint64_t salt, std::int64_t key, int attempt) {
    // splitmix64's finaliser: whole-number arithmetic, the same on every build.
    std::uint64_t z = salt + static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(attempt);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Only the low 32 bits are kept, so seeds run from 0 to 4294967295.
    return (z ^ (z >> 31)) & 0xFFFFFFFFull;
}

std::optional<MadeLevel> LevelMaker::Fresh(GeneratorSettings settings, std::uint64_t salt, std::int64_t key) {
    MakeTask task(settings, salt, key);
    while (!task.Advance(4096)) {
    }
    return std::move(task.Result());
}

std::optional<MadeLevel> LevelMaker::FromRecord(GeneratorSettings settings, std::uint64_t salt, std::int64_t key,
                                                std::uint32_t record) {
    // The inverse of Pack: attempt 2, draw 5 and fewest 9 pack to 2098441, which splits into 2, 5
    // and 9 again.
    const int attempt = static_cast<int>(record >> 20 & 0xF);
    const int draw = static_cast<int>(record >> 8 & 0xFFF);
    const int fewest = static_cast<int>(record & 0xFF);
    if (fewest < 1) return std::nullopt;
    settings.seed = Seed(salt, key, attempt);
    std::optional<Level> level = LevelGenerator::Replay(settings, draw);
    if (!level) return std::nullopt;
    return MadeLevel{std::move(*level), fewest, attempt, draw, true};
}

MakeTask::MakeTask(GeneratorSettings settings, std::uint64_t salt, std::int64_t key) : settings(settings), salt(salt), key(key) {
    Begin();
}

// Starts out done, so Advance returns before it would touch the empty `generating`.
MakeTask::MakeTask(std::optional<MadeLevel> made) : made(std::move(made)), done(true) {}

MakeTask::MakeTask(MakeTask&&) noexcept = default;
MakeTask& MakeTask::operator=(MakeTask&&) noexcept = default;
MakeTask::~MakeTask() = default;

// Starts the current attempt, or finishes with `made` still empty once attempts 0 to 15 are used
// up.
void MakeTask::Begin() {
    if (attempt >= LevelMaker::MostAttempts) {
        generating.reset();
        done = true;
        return;
    }
    settings.seed = LevelMaker::Seed(salt, key, attempt);
    generating = std::make_unique<GenerateTask>(settings);
}

bool MakeTask::Advance(std::size_t expansions) {
    if (done) return true;
    if (!generating->Advance(expansions)) return false;
    GenerateResult& result = generating->Result();
    if (result && result.generated->proven) {
        GeneratedLevel& level = *result.generated;
        made = MadeLevel{std::move(level.level), static_cast<int>(level.solution.size()), attempt, level.draws, false};
        generating.reset();
        done = true;
        return true;
    }
    ++attempt;
    // Begin sets `done` only when no attempt is left; otherwise the next seed's search waits for
    // the next Advance.
    Begin();
    return done;
}

}  // namespace railslide
