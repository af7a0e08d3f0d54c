#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace railslide::content {

// Colours both scenes share, so the menu's preview board matches the game's.
inline constexpr Color PathColor{0.96f, 0.89f, 0.72f, 1.0f};

// Button faces and what is written on them. Every caption keeps at least 3:1 against its face
// (the ratio below), so it reads on a dim phone in the sun.
inline constexpr Color CaptionWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Dark text of the menu and of the game, a cool navy and a warm brown.
inline constexpr Color MenuInk{0.15f, 0.19f, 0.29f, 1.0f};
inline constexpr Color GameInk{0.29f, 0.20f, 0.13f, 1.0f};
// Go on (play, next level, done, rate): a deep grass green.
inline constexpr Color ButtonGreen{0.13f, 0.56f, 0.27f, 1.0f};
// The other way out (skip by video, back, more from us): a burnt orange.
inline constexpr Color ButtonOrange{0.86f, 0.38f, 0.04f, 1.0f};
// Open levels and the active cart.
inline constexpr Color ButtonGold{1.0f, 0.80f, 0.26f, 1.0f};
// A cart to select.
inline constexpr Color ButtonBlue{0.13f, 0.45f, 0.82f, 1.0f};
// A cart still to come.
inline constexpr Color ButtonGrey{0.42f, 0.44f, 0.50f, 1.0f};
// The quiet choice (not now, the development buttons).
inline constexpr Color ButtonSlate{0.36f, 0.38f, 0.46f, 1.0f};
// The cream faces of the game's corner buttons.
inline constexpr Color ButtonCream{1.0f, 0.98f, 0.94f, 1.0f};

// The relative luminance of a colour (sRGB, alpha ignored), 0 for black and 1 for white.
inline float RelativeLuminance(Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

// Every pairing of a button face with the caption or icon drawn on it.
struct ButtonColours {
    const char* where;
    Color face;
    Color caption;
};
inline constexpr ButtonColours ButtonCaptions[] = {
    {"play, got it, done", ButtonGreen, CaptionWhite},
    {"next level, rate", ButtonGreen, CaptionWhite},
    {"back, more from us", ButtonOrange, CaptionWhite},
    {"skip", ButtonOrange, CaptionWhite},
    {"open level number", ButtonGold, MenuInk},
    {"active cart", ButtonGold, MenuInk},
    {"select a cart", ButtonBlue, CaptionWhite},
    {"cart to come", ButtonGrey, CaptionWhite},
    {"not now, development", ButtonSlate, CaptionWhite},
    {"game corner icons", ButtonCream, GameInk},
};

}  // namespace railslide::content
