/*
 * Paints the icon pixel by pixel from distances to rounded squares. BuildAppIcon visits each pixel
 * once and lays its layers from back to front: ground, frame, tile, sleepers, rails. RoundedBox
 * says how far the pixel's centre lies from a shape's edge, and half a pixel minus that distance
 * is the coverage given to Blend, which smooths the edges. Sizes are shares of the icon's side, so
 * the picture scales with it.
 */
#include "content/art/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace railslide::content {

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba Ground{0.165f, 0.114f, 0.082f, 1.0f};
constexpr Rgba Frame{0.29f, 0.21f, 0.15f, 1.0f};
constexpr Rgba TileColours[] = {
    {0.93f, 0.55f, 0.24f, 1.0f}, {0.36f, 0.67f, 0.45f, 1.0f}, {0.33f, 0.58f, 0.82f, 1.0f},
    {0.86f, 0.38f, 0.36f, 1.0f}, {0.95f, 0.74f, 0.26f, 1.0f}, {0.58f, 0.45f, 0.78f, 1.0f},
    {0.36f, 0.67f, 0.45f, 1.0f}, {0.93f, 0.55f, 0.24f, 1.0f},
};
constexpr Rgba Rail{0.22f, 0.22f, 0.25f, 1.0f};
constexpr Rgba Sleeper{0.45f, 0.30f, 0.18f, 1.0f};

// Distance from a point to a rounded rectangle's edge; below 0 inside.
float RoundedBox(float x, float y, float cx, float cy, float half, float radius) {
    // Moves the point into one quadrant and measures from the centre of the corner's arc. With
    // centre 50, half 50 and radius 20, the point (0, 0) gives qx = qy = 20 and a distance of 28.3
    // - 20 = 8.3, so the corner is cut away.
    const float qx = std::fabs(x - cx) - half + radius;
    const float qy = std::fabs(y - cy) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Mixes a colour over the pixel and raises its alpha toward 1 by the same share. Coverage may lie
// outside 0 to 1 and is clamped, but x and y must be inside the image, as nothing checks them.
void Blend(platform::ImageData& image, int x, int y, Rgba c, float coverage) {
    coverage = std::clamp(coverage, 0.0f, 1.0f) * c.a;
    if (coverage <= 0.0f) return;
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const float under = p[i] / 255.0f;
        p[i] = static_cast<std::uint8_t>(std::lround((under + (src[i] - under) * coverage) * 255.0f));
    }
    const float alpha = p[3] / 255.0f;
    p[3] = static_cast<std::uint8_t>(std::lround((alpha + (1.0f - alpha) * coverage) * 255.0f));
}

}  // namespace

platform::ImageData BuildAppIcon(int size, bool maskable) {
    platform::ImageData image;
    image.width = size;
    image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const float s = static_cast<float>(size);
    // The frame adds 0.035 of the side all round, so the picture spans 0.69 of the side when
    // maskable and 0.81 otherwise.
    const float board = maskable ? s * 0.62f : s * 0.74f;  // side of the tile board
    const float cell = board / 3.0f;
    const float origin = (s - board) * 0.5f;

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            // A distance of -1 gives a coverage of 1.5, clamped to 1, so the maskable ground
            // reaches every corner.
            const float back = maskable ? -1.0f : RoundedBox(px, py, s * 0.5f, s * 0.5f, s * 0.5f, s * 0.2f);
            Blend(image, x, y, Ground, 0.5f - back);
            const float frame = RoundedBox(px, py, s * 0.5f, s * 0.5f, board * 0.5f + s * 0.035f, s * 0.06f);
            Blend(image, x, y, Frame, 0.5f - frame);

            const int column = static_cast<int>((px - origin) / cell);
            const int row = static_cast<int>((py - origin) / cell);
            // The casts truncate toward zero, so a pixel just left of or above the board would
            // count as column or row 0 without the first two tests.
            if (px < origin || py < origin || column > 2 || row > 2) continue;
            // The bottom right cell is the gap a tile slides into.
            if (column == 2 && row == 2) continue;
            // Besides leaving the gap, the skip above keeps the colour index at 7 or less, the
            // last entry of TileColours.
            const float cx = origin + (column + 0.5f) * cell;
            const float cy = origin + (row + 0.5f) * cell;
            const float tile = RoundedBox(px, py, cx, cy, cell * 0.44f, cell * 0.12f);
            if (tile > 0.5f) continue;
            Rgba colour = TileColours[row * 3 + column];
            // A bevel: lighter toward the top left, darker toward the bottom right.
            const float shade = 1.0f + 0.35f * std::clamp(((cx - px) + (cy - py)) / cell, -1.0f, 1.0f);
            // The cap matters where the bevel lightens: 0.95 at a shade of 1.2 is 1.14, which
            // would not fit the byte Blend writes.
            colour = {std::min(colour.r * shade, 1.0f), std::min(colour.g * shade, 1.0f), std::min(colour.b * shade, 1.0f), 1.0f};
            Blend(image, x, y, colour, 0.5f - tile);

            // The rail runs along the middle row, sleepers under two steel lines.
            if (row == 1) {
                const float dy = py - cy;
                // Position within a third of the cell, from 0 to 1, so each tile carries three
                // sleepers, each filling the middle 0.32 of its third.
                const float along = std::fmod(px - origin, cell / 3.0f) / (cell / 3.0f);
                if (std::fabs(dy) < cell * 0.22f && std::fabs(along - 0.5f) < 0.16f && tile < -cell * 0.03f) {
                    Blend(image, x, y, Sleeper, 1.0f);
                }
                for (const float lane : {-0.13f, 0.13f}) {
                    // Each rail is 0.05 of a cell wide. It is drawn after the sleepers so that it
                    // lies on them, and only inside the tile, so the line breaks at the gaps.
                    const float d = std::fabs(dy - lane * cell) - cell * 0.025f;
                    if (tile < 0.0f) Blend(image, x, y, Rail, 0.5f - d);
                }
            }
        }
    }
    return image;
}

}  // namespace railslide::content
