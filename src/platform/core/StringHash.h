#pragma once

#include <cstdint>
#include <string_view>

namespace railslide::platform {

// FNV-1a, 32 bits, as a signed id: the same for a name on every platform and in every run.
// Animator triggers and material properties are named by it.
constexpr int StringHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace railslide::platform
