#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace railslide::platform {

// A whole number written in plain decimal digits and nothing else: no sign, no space, no
// hexadecimal, no point. Nothing for empty text or a number past the largest 64-bit one.
// Leading zeros are allowed. Every reader of whole numbers, from files, the command line and
// scripts, goes through this one.
std::optional<std::uint64_t> ParseWhole(std::string_view text);

}  // namespace railslide::platform
