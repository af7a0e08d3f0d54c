#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "grid/RoadSearch.h"
#include "platform/HeadlessRuntime.h"

namespace railslide::app {

// Random play on the headless runtime: swipes, taps on whatever a finger could tap, reloads,
// skips and trips through the menu, over every level of the pack (all of them in order
// first, then at random). After every step it checks the rules that must always hold: one
// gap, the level's tiles and no others, a board that a swipe left as it was or moved by one
// slide of the rulebook, input never held back for long on a level that is not finished, and
// no growth in the number of scene objects once every level has been seen.
// Memory must stay level too: once every level has been seen, the heap in use and the resident
// size are sampled every few steps while a level is in play (none while a hint's search runs:
// it holds its tables only that long), and the lowest sample of each stretch of samples may
// not rise more than a little above that of the first stretch.
class Soak {
public:
    // Input on a level that is not finished may be locked this long (slides, loads) at most.
    static constexpr float MaxLockedSeconds = 5.0f;
    // Memory is sampled every SampleSteps steps (more often in a short run); a stretch is
    // StretchSamples samples.
    static constexpr long SampleSteps = 25;
    static constexpr int StretchSamples = 8;
    // How far above the first stretch's floor a later floor may lie: a fixed slack plus a
    // share of the floor.
    static constexpr long long HeapSlackBytes = 1LL << 20;
    static constexpr long long ResidentSlackBytes = 2LL << 20;
    static constexpr int SlackShare = 8;  // one eighth

    Soak(platform::HeadlessRuntime& runtime, std::uint64_t seed) : runtime(runtime), random(seed) {}

    // False, with the step and the rule in `error`, at the first broken rule.
    bool Run(long steps, std::string& error);
    // One line of JSON: what was played and the figures of memory.
    std::string Report() const;

private:
    bool Check(std::string& error);
    bool CheckMemory(std::string& error);
    void PlayStep();
    void MenuStep();
    void GameStep();
    bool TapIfTappable(const std::string& name);
    void TapRandomElement();
    void Idle(int frames);
    int Chance(int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }

    platform::HeadlessRuntime& runtime;
    std::mt19937_64 random;

    int target = 1;          // the level the soak is on its way to
    bool tripWanted = false;  // go there through the menu
    int lockedSince = -1;
    int warmObjects = -1;
    int maxObjects = 0;

    long steps = 0, swipes = 0, taps = 0, reloads = 0, skips = 0, menuTrips = 0, finished = 0, visits = 0;
    // Memory: each figure's floor over the stretch being sampled, the first stretch's, the
    // highest single sample, the last.
    struct Figure {
        long long floor = -1, level = -1, high = -1, last = -1;
    };
    Figure heap, resident;
    long sampleEvery = SampleSteps;
    int samplesInStretch = 0;
    long stretches = 0;
    long long peakResident = -1;
    int lastLevelSeen = 0;
    // The board before the last swipe, on the level it was made on, until Check has seen it.
    RoadGrid beforeSwipe;
    const Level* swipedLevel = nullptr;
};

}  // namespace railslide::app
