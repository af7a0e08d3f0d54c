#include "platform/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace railslide::platform {

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // The fewest significant digits that read back exactly; printf rounds correctly, so the
    // digits are the nearest ones of that length.
    char sci[32];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }

    std::string text(sci);
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    // Fixed notation shows every digit left of the point, as printf does; only the digits
    // after it are cut to what reads back.
    char fixed[64];
    for (int places = 0; places < 50; ++places) {
        std::snprintf(fixed, sizeof fixed, "%.*f", places, static_cast<double>(std::fabs(value)));
        if (std::strtof(fixed, nullptr) == std::fabs(value)) break;
    }
    const std::string fixedText(fixed);
    return sign + (fixedText.size() <= scientific.size() ? fixedText : scientific);
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool afterExponent = i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
                             (c == '-' && (i == 0 || afterExponent)) || (c == '+' && afterExponent);
        if (!allowed) return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace railslide::platform
