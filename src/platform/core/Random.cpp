/*
 * Draws pseudo-random numbers from 128 bits of state. Seeding expands one 64-bit seed into the
 * four state words, and each draw steps them once. Both ranges map a single draw, so the order and
 * number of calls decide the sequence.
 */
#include "platform/core/Random.h"

#include "platform/core/StandIn.h"

namespace railslide::platform {

namespace {

// k must lie in 1 to 31; at 0 the right shift would be by 32 bits, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random*& Installed() {
    static Random* generator = nullptr;
    return generator;
}

}  // namespace

Random& Random::Shared() {
    Random* generator = Installed();
    return generator ? *generator : StandIn<Random>("The shared random generator");
}

void Random::SetShared(Random* generator) { Installed() = generator; }

void Random::Seed(std::uint64_t seed) {
    std::uint64_t s = seed;
    const std::uint64_t a = SplitMix64(s);
    const std::uint64_t b = SplitMix64(s);
    state[0] = static_cast<std::uint32_t>(a);
    state[1] = static_cast<std::uint32_t>(a >> 32);
    state[2] = static_cast<std::uint32_t>(b);
    state[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero for ever, since the step only shifts, rotates and xors.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so it leaves the sequence where it was.
    if (max <= min) return min;
    // Widened before subtracting, because max - min can overflow an int: from -2147483648 to
    // 2147483647 the span is 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias toward low values
    // for the small spans the game uses.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace railslide::platform
