#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "grid/MadeLevel.h"

namespace railslide {

// Makes a level off the frame. With threads, on a worker of its own, which a stop leaves to end
// by itself within a piece, never waited for. Without threads, a slice of a few milliseconds
// each time it is asked. Where frames are not real time (a script), a fixed share of the work
// each time, so that a script sees the level on the same frame on every run.
class LevelMaking {
public:
    LevelMaking() = default;
    ~LevelMaking();
    LevelMaking(const LevelMaking&) = delete;
    LevelMaking& operator=(const LevelMaking&) = delete;

    // `steady` makes it a fixed share of work a frame, for frames that are a script's, not real
    // time, so that a script reaches the level on the same frame every run.
    void Start(MakeTask task, bool steady);
    // Called once a frame. True once the making has ended, with its level (nothing when none
    // could be made) moved to `made`; the maker is then idle.
    bool Poll(std::optional<MadeLevel>& made);
    void Stop();
    bool Busy() const { return job != nullptr; }

    static constexpr double SliceMilliseconds = 8.0;
    // The search's arrangements in a piece: small enough that a slice overruns its time by little.
    static constexpr std::size_t PieceExpansions = 512;
    // A script's frame: about 40 ms of the desktop's work, so a deep day takes a few seconds of
    // script time.
    static constexpr int SteadyPieces = 16;
    static constexpr std::size_t SteadyExpansions = 4096;

    struct Job;

private:
    std::shared_ptr<Job> job;
};

}  // namespace railslide
