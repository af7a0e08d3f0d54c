/*
 * Folds decimal digits into a 64-bit value, refusing the step that would overflow.
 */
#include "platform/core/Numbers.h"

#include <limits>

namespace railslide::platform {

std::optional<std::uint64_t> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, which would wrap: after 1844674407370955161 a digit of 5
        // still fits, a 6 is refused.
        if (value > (Largest - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace railslide::platform
