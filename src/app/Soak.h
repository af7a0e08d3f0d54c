#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/HeadlessRuntime.h"

namespace railslide::app {

// Random play on the headless runtime: swipes, taps on whatever a finger could tap, reloads,
// skips and trips through the menu, over every level of the pack (all of them in order
// first, then at random). After every step it checks the rules that must always hold: one
// gap, the level's tiles and no others, input never held back for long on a level that is
// not finished, and no growth in the number of scene objects once every level has been seen.
class Soak {
public:
    // Input on a level that is not finished may be locked this long (slides, loads) at most.
    static constexpr float MaxLockedSeconds = 5.0f;

    Soak(platform::HeadlessRuntime& runtime, std::uint64_t seed) : runtime(runtime), random(seed) {}

    // False, with the step and the rule in `error`, at the first broken rule.
    bool Run(long steps, std::string& error);
    // One line of JSON: what was played and the figures of memory.
    std::string Report() const;

private:
    bool Check(std::string& error);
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
    long rssStartKb = 0, rssEndKb = 0;
    int lastLevelSeen = 0;
};

}  // namespace railslide::app
