/*
 * Synthesises short sound effects as float samples. Build looks a name up in Entries and runs the
 * matching function, which shapes oscillators, filtered noise or both with envelopes. Each of
 * these functions scales its finished mix with Normalise as the last step, so the levels inside it
 * matter only relative to one another. Generators and filters are local to a call and the seeds
 * are fixed, so building the same name again gives the same samples.
 */
#include "content/art/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace railslide::content {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Rate = static_cast<float>(Sounds::SampleRate);

// A fixed generator of our own, so the noise is the same everywhere.
class Noise {
public:
    // The seed must not be zero: shifts and xors keep a zero state at zero, and Next would return
    // -1 for ever.
    explicit Noise(std::uint32_t seed) : state(seed) {}
    // A 32-bit xorshift step, scaled from the unsigned range to about -1 to 1.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// Chamberlin state-variable filter; the band-pass output is what the whooshes want.
class BandPass {
public:
    // Call once per sample, in order, because low and band carry over from the previous call. A
    // larger q damps less and narrows the band; it must not be zero.
    float Process(float input, float centreHz, float q) {
        // Capping the centre at a sixth of the rate keeps f at or below 2 sin(pi/6) = 1, since
        // this filter turns unstable when f grows too large.
        const float f = 2.0f * std::sin(Pi * std::min(centreHz, Rate / 6.0f) / Rate);
        low += f * band;
        const float high = input - low - band / q;
        band += f * high;
        return band;
    }

private:
    float low = 0.0f;
    float band = 0.0f;
};

int Samples(float seconds) { return static_cast<int>(std::lround(seconds * Rate)); }

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent or empty clip stays as it is, which also avoids dividing by zero.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

SoundClip Swipe() {
    SoundClip clip;
    const int n = Samples(0.24f);
    clip.samples.resize(static_cast<std::size_t>(n));
    Noise noise(0x5EED0001u);
    BandPass filter;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The centre sweeps up exponentially from 500 Hz towards 3000 Hz, passing about 1225 Hz
        // halfway.
        const float centre = 500.0f * std::pow(6.0f, t);
        const float attack = std::min(1.0f, t / 0.15f);
        const float envelope = std::sin(attack * Pi * 0.5f) * std::pow(1.0f - t, 1.6f);
        clip.samples[static_cast<std::size_t>(i)] = filter.Process(noise.Next(), centre, 1.4f) * envelope;
    }
    Normalise(clip.samples, 0.5f);
    return clip;
}

SoundClip CartMovement() {
    // Half a second holds whole cycles of every periodic part (50 and 74 Hz hum, a 4 Hz sway,
    // one joint clack pair); the noise bed is cross-faded over its own start so that it too
    // runs on without a seam.
    SoundClip clip;
    clip.seamless = true;
    const int n = Samples(0.5f);
    const int fade = Samples(0.06f);
    // The extra tail past n is what the start of the loop is blended with.
    std::vector<float> bed(static_cast<std::size_t>(n + fade));
    Noise noise(0x5EED0002u);
    float low = 0.0f;
    // Coefficient of a one-pole low-pass at 180 Hz, which leaves only the rumble of the noise.
    const float smoothing = 1.0f - std::exp(-2.0f * Pi * 180.0f / Rate);
    for (float& s : bed) {
        low += (noise.Next() - low) * smoothing;
        s = low;
    }
    clip.samples.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        float rumble = bed[k];
        if (i < fade) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            // At i = 0 this is bed[n], the sample that follows the loop's last one, bed[n - 1]; by
            // i = fade it has become plain bed[i].
            rumble = bed[k] * w + bed[k + static_cast<std::size_t>(n)] * (1.0f - w);
        }
        const float t = static_cast<float>(i) / Rate;
        const float sway = 0.8f + 0.2f * std::sin(2.0f * Pi * 4.0f * t);
        const float hum = 0.35f * std::sin(2.0f * Pi * 50.0f * t) + 0.2f * std::sin(2.0f * Pi * 74.0f * t);
        clip.samples[k] = (rumble * 2.2f + hum) * sway;
    }
    Noise clackNoise(0x5EED0003u);
    for (float start : {0.05f, 0.14f}) {
        const int first = Samples(start);
        const int length = Samples(0.045f);
        // A fresh filter for each clack, while clackNoise runs on, so the two knocks differ
        // slightly.
        BandPass filter;
        for (int j = 0; j < length; ++j) {
            const float t = static_cast<float>(j) / Rate;
            const float envelope = std::exp(-t * 90.0f);
            const float ping = std::sin(2.0f * Pi * 1150.0f * t) * 0.5f;
            const float knock = filter.Process(clackNoise.Next(), 2200.0f, 2.0f);
            // The modulo would carry a clack placed near the end round to the start, keeping the
            // loop whole.
            clip.samples[static_cast<std::size_t>((first + j) % n)] += (knock * 2.5f + ping) * envelope * 0.6f;
        }
    }
    Normalise(clip.samples, 0.45f);
    return clip;
}

SoundClip Button() {
    SoundClip clip;
    const int n = Samples(0.07f);
    clip.samples.resize(static_cast<std::size_t>(n));
    Noise noise(0x5EED0004u);
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float pitch = 1500.0f - 500.0f * std::min(1.0f, t / 0.03f);
        // Phase is summed step by step because the pitch falls from 1500 to 1000 Hz over 30 ms;
        // multiplying the current pitch by t would bend it wrongly.
        phase += 2.0f * Pi * pitch / Rate;
        const float tone = std::sin(phase) * std::exp(-t / 0.012f);
        const float tick = t < 0.002f ? noise.Next() * (1.0f - t / 0.002f) * 0.6f : 0.0f;
        const float tail = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        clip.samples[static_cast<std::size_t>(i)] = (tone + tick) * tail;
    }
    Normalise(clip.samples, 0.6f);
    return clip;
}

SoundClip Star() {
    SoundClip clip;
    const int n = Samples(0.9f);
    // Starts from silence because the two notes overlap and are added together.
    clip.samples.assign(static_cast<std::size_t>(n), 0.0f);
    struct Note {
        float start, frequency;
    };
    constexpr Note notes[] = {{0.0f, 1318.51f}, {0.08f, 1975.53f}};
    // The last partial is off the whole-number series, which gives a bell-like ring.
    constexpr std::array<float, 4> partials = {1.0f, 2.0f, 3.0f, 4.16f};
    constexpr std::array<float, 4> levels = {1.0f, 0.4f, 0.2f, 0.12f};
    for (const Note& note : notes) {
        for (int i = Samples(note.start); i < n; ++i) {
            const float t = static_cast<float>(i) / Rate - note.start;
            const float attack = std::min(1.0f, t / 0.003f);
            float sum = 0.0f;
            for (std::size_t p = 0; p < partials.size(); ++p) {
                // Higher partials die sooner: the rates run 4, 7, 10 and 13 per second.
                const float decay = std::exp(-t * (4.0f + 3.0f * static_cast<float>(p)));
                sum += levels[p] * decay * std::sin(2.0f * Pi * note.frequency * partials[p] * t);
            }
            // Ramps the last 50 ms down so that notes still ringing don't end in a click.
            const float fadeOut = std::min(1.0f, static_cast<float>(n - i) / Rate / 0.05f);
            clip.samples[static_cast<std::size_t>(i)] += sum * attack * fadeOut;
        }
    }
    Normalise(clip.samples, 0.6f);
    return clip;
}

struct Entry {
    std::string_view name;
    SoundClip (*build)();
};

constexpr Entry Entries[] = {
    {"swipe", Swipe}, {"cartMovement", CartMovement}, {"button", Button}, {"star", Star}};

// Derived from Entries at compile time, so a new sound needs only a row there.
constexpr auto NameList = [] {
    std::array<std::string_view, std::size(Entries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = Entries[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> Sounds::Names() { return NameList; }

// The match is exact and case-sensitive; an unknown name gives nullopt. Every call synthesises the
// clip afresh.
std::optional<SoundClip> Sounds::Build(std::string_view name) {
    for (const Entry& e : Entries)
        if (e.name == name) return e.build();
    return std::nullopt;
}

}  // namespace railslide::content
