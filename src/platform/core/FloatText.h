#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace railslide::platform {

// The shortest text that reads back as the same float, in the form std::to_chars gives
// (fixed or scientific, whichever is shorter). Not every standard library the game is built
// with has floating-point charconv, so every build uses this one.
std::string ShortestText(float value);

// The whole of `text` as a finite float, or nothing: no leading blanks, no hexadecimal, no
// "inf" or "nan", nothing left over.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace railslide::platform
