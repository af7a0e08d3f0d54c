#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "grid/Level.h"
#include "grid/LevelGenerator.h"

namespace railslide {

// A level made from a date or a number alone: the generator's settings for it, and the
// seed of each attempt, follow from that value; the first attempt whose level the solver
// proves is the one. Shipped levels keep only which attempt and draw that was and the fewest
// swipes, so a device makes the level again without a search.
struct MadeLevel {
    Level level;
    int fewest = 0;
    int attempt = 0;
    int draw = 0;
    // Made again from the shipped record rather than generated on the spot.
    bool shipped = false;
};

class LevelMaker {
public:
    static constexpr int MostAttempts = 16;

    // One shipped record: attempt (4 bits), draw (12 bits) and fewest swipes (8 bits).
    static constexpr std::uint32_t Pack(int attempt, int draw, int fewest) {
        return static_cast<std::uint32_t>(attempt) << 20 | static_cast<std::uint32_t>(draw) << 8 |
               static_cast<std::uint32_t>(fewest);
    }

    // The seed of an attempt for the value `key` (a day number or a level number), mixed so that
    // neighbouring keys share nothing.
    static std::uint64_t Seed(std::uint64_t salt, std::int64_t key, int attempt);

    // Generates and proves: the whole search, seconds for a deep level; MakeTask runs it a piece
    // at a time.
    static std::optional<MadeLevel> Fresh(GeneratorSettings settings, std::uint64_t salt, std::int64_t key);
    // Makes a shipped record's level again; nothing when the record does not fit the settings.
    static std::optional<MadeLevel> FromRecord(GeneratorSettings settings, std::uint64_t salt, std::int64_t key,
                                               std::uint32_t record);
};

// LevelMaker::Fresh advanced a piece at a time (see GenerateTask), or a level already made,
// such as one from a shipped record. Dropping it stops it.
class MakeTask {
public:
    MakeTask(GeneratorSettings settings, std::uint64_t salt, std::int64_t key);
    explicit MakeTask(std::optional<MadeLevel> made);
    MakeTask(MakeTask&&) noexcept;
    MakeTask& operator=(MakeTask&&) noexcept;
    ~MakeTask();

    bool Advance(std::size_t expansions);
    bool Done() const { return done; }
    // Once done: the level, or nothing when no attempt was proven.
    std::optional<MadeLevel>& Result() { return made; }

private:
    GeneratorSettings settings;
    std::uint64_t salt = 0;
    std::int64_t key = 0;
    int attempt = 0;
    std::unique_ptr<GenerateTask> generating;
    std::optional<MadeLevel> made;
    bool done = false;

    void Begin();
};

}  // namespace railslide
