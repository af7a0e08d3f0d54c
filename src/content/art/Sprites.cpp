/*
 * Draws the interface sprites from formulas. A name is looked up in one table, whose function
 * hands a shape to Rasterise or Outlined; the shape is called once per texel centre and its answer
 * becomes alpha. Shapes are built from a few basic distances joined by Union and Cut, and are
 * moved by subtracting an offset from the point. No image is kept between calls, so each Build
 * draws afresh, and the table also supplies the list of names.
 */
#include "content/art/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace railslide::content {

namespace {

using glm::vec2;

constexpr float Pi = std::numbers::pi_v<float>;

// Shapes are signed distances in texels (negative inside), measured from the image centre with
// y up; coverage comes from the distance, which antialiases every edge for free.
float Circle(vec2 p, float r) { return glm::length(p) - r; }

// The half size includes the rounded corners, so a larger radius does not enlarge the box; keep it
// within the smaller half side. With half 31 and radius 26, the point (31, 0) gives q = (26, -5),
// and 26 + 0 - 26 = 0: exactly on the edge.
float Box(vec2 p, vec2 half, float radius) {
    const vec2 q = glm::abs(p) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Finds the nearest point on the line and measures from there. Clamping h to 0..1 stops at the
// ends, which gives round caps. The two ends must differ, or the division is by zero.
float Segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Takes the distance to the nearest edge and gives it a sign by testing the point against all
// three sides. The factor s cancels the winding, so callers may list the corners in either
// direction, as the icons below do.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    // These are squared lengths, so a single root at the end is enough.
    const float dx = std::min({glm::dot(pq0, pq0), glm::dot(pq1, pq1), glm::dot(pq2, pq2)});
    const float dy = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                               s * (v2.x * e2.y - v2.y * e2.x)});
    return -std::sqrt(dx) * (dy > 0.0f ? 1.0f : -1.0f);
}

// Distance to a five-pointed star of outer radius r, points up.
float Star(vec2 p, float r, float innerRatio) {
    // Gathers the distance to the nearest of the ten edges while an even-odd test decides the
    // sign.
    float best = 1e9f;
    bool inside = false;
    std::array<vec2, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        // The corners go round in steps of 36 degrees from straight up, even ones on the outer
        // radius and odd ones on the inner.
        const float a = Pi * 0.5f + static_cast<float>(i) * Pi / 5.0f;
        const float radius = i % 2 == 0 ? r : r * innerRatio;
        corners[i] = vec2(std::cos(a), std::sin(a)) * radius;
    }
    // j trails i by one and starts at 9, so the edge from the last corner back to the first is
    // covered too.
    for (int i = 0, j = 9; i < 10; j = i++) {
        const vec2 a = corners[i], b = corners[j];
        best = std::min(best, Segment(p, a, b, 0.0f));
        // Counts edges crossed by a ray going right from p; an odd count means inside. The first
        // test also rejects level edges, so the division never meets b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

// The nearer shape wins, so a large value such as 1e3 acts as "nothing here" in the shapes below.
float Union(float a, float b) { return std::min(a, b); }
// Keeps what is inside a and outside b. The order matters: anything joined on after a cut can fill
// the hole again.
float Cut(float a, float b) { return std::max(a, -b); }

// Samples the shape at texel centres. Row 0 is the top of the image while y points up, so the row
// is subtracted: at size 128 the first texel lies at (-63.5, 63.5). Whatever reaches past half the
// size is cropped.
template <typename Shape>
platform::ImageData Rasterise(int size, int border, Shape shape) {
    platform::ImageData image;
    image.width = size;
    image.height = size;
    image.border = border;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float half = static_cast<float>(size) * 0.5f;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const vec2 p(static_cast<float>(col) + 0.5f - half, half - (static_cast<float>(row) + 0.5f));
            // The edge fades over one texel: a distance of -0.5 or less is opaque, 0 gives alpha
            // 128, and 0.5 or more is clear.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                               static_cast<std::size_t>(col)) * 4];
            // Clear texels are white as well, so filtering across an edge does not mix in a dark
            // colour.
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

// A shape in white with a dark brown edge `width` texels wide drawn around it: an image's
// colour tints the white and leaves the edge dark.
template <typename Shape>
platform::ImageData Outlined(float width, Shape shape) {
    // Subtracting the width grows the shape outwards, so the edge lies outside the original
    // outline and needs room in the image. The second, ungrown drawing tells how white each texel
    // is.
    platform::ImageData image = Rasterise(128, 0, [&](vec2 p) { return shape(p) - width; });
    const platform::ImageData inside = Rasterise(128, 0, shape);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] == 0) continue;
        const float white = static_cast<float>(inside.rgba[i + 3]) / 255.0f;
        // Blends from the dark value to white by the inner coverage. For 0.24, an inner alpha of 0
        // gives 61, 128 gives 158 and 255 gives 255.
        const auto channel = [white](float dark) {
            return static_cast<std::uint8_t>(std::lround((dark + (1.0f - dark) * white) * 255.0f));
        };
        image.rgba[i] = channel(0.24f);
        image.rgba[i + 1] = channel(0.17f);
        image.rgba[i + 2] = channel(0.12f);
    }
    return image;
}

// The box leaves a margin of one texel, and the corner radius of 26 ends 27 texels in. The border
// of 28 therefore holds the whole curve, and only straight edges are stretched. Change the three
// numbers together.
platform::ImageData RoundedRect() {
    return Rasterise(64, 28, [](vec2 p) { return Box(p, vec2(31.0f), 26.0f); });
}

platform::ImageData CircleSprite() {
    return Rasterise(128, 0, [](vec2 p) { return Circle(p, 62.0f); });
}

// A star reaches further up than down from its centre, 62 against about 50, so it is lowered by 4
// texels to look centred. Subtracting 2 from the distance rounds the points.
platform::ImageData StarSprite() {
    return Rasterise(128, 0, [](vec2 p) { return Star(p - vec2(0.0f, -4.0f), 62.0f, 0.48f) - 2.0f; });
}

platform::ImageData StarEmpty() {
    // An outline with a faint fill, so an unearned star still shows its place.
    platform::ImageData image = Rasterise(128, 0, [](vec2 p) {
        // The absolute distance turns the filled star into a band 10 texels wide, 5 on either side
        // of its edge.
        return std::abs(Star(p - vec2(0.0f, -4.0f), 58.0f, 0.48f)) - 5.0f;
    });
    const platform::ImageData fill = Rasterise(128, 0, [](vec2 p) { return Star(p - vec2(0.0f, -4.0f), 58.0f, 0.48f); });
    // Only the alpha bytes change. The fill adds at most 255 / 4 = 63, and taking the larger value
    // keeps the outline at full strength.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = std::max(image.rgba[i], static_cast<std::uint8_t>(fill.rgba[i] / 4));
    return image;
}

platform::ImageData Lock() {
    return Rasterise(128, 0, [](vec2 p) {
        const float body = Box(p - vec2(0.0f, -22.0f), vec2(40.0f, 32.0f), 10.0f);
        // The shackle is a half ring above this point and two straight legs below it. The legs run
        // 40 texels down, to y = -28, well inside the body whose top is at y = 10, so no gap
        // shows.
        const vec2 q = p - vec2(0.0f, 12.0f);
        const float shackle = q.y >= 0.0f ? std::abs(Circle(q, 25.0f)) - 8.0f
                                          : std::max(std::abs(std::abs(q.x) - 25.0f) - 8.0f, -(q.y + 40.0f));
        const float keyhole = Union(Circle(p - vec2(0.0f, -16.0f), 8.0f),
                                    Box(p - vec2(0.0f, -30.0f), vec2(4.0f, 12.0f), 2.0f));
        // The keyhole is cut from the joined shape, so it goes through whatever covers it.
        return Cut(Union(body, shackle), keyhole);
    });
}

platform::ImageData IconReload() {
    return Rasterise(128, 0, [](vec2 p) {
        const float angle = std::atan2(p.y, p.x);
        // The band runs from radius 29 to 47. Inside the open angles it is replaced by a large
        // distance, which draws nothing.
        float ring = std::abs(Circle(p, 38.0f)) - 9.0f;
        // Leave the upper right open for the arrow head.
        if (angle > 0.15f && angle < 1.25f) ring = 1e3f;
        // The head sits where the gap ends, so this angle must match the upper limit above. Its
        // base lies across the band and its point is 26 texels clockwise, into the gap.
        const float a = 1.25f;
        const vec2 tip = vec2(std::cos(a), std::sin(a)) * 38.0f;
        const vec2 along(-std::sin(a), std::cos(a));
        const vec2 outward(std::cos(a), std::sin(a));
        const float head = Triangle(p, tip + outward * 24.0f, tip - outward * 24.0f, tip - along * 26.0f);
        return Union(ring, head);
    });
}

platform::ImageData IconSkip() {
    return Rasterise(128, 0, [](vec2 p) {
        const float first = Triangle(p, {-46.0f, 34.0f}, {-46.0f, -34.0f}, {-8.0f, 0.0f});
        const float second = Triangle(p, {-8.0f, 34.0f}, {-8.0f, -34.0f}, {30.0f, 0.0f});
        const float bar = Box(p - vec2(40.0f, 0.0f), vec2(7.0f, 34.0f), 3.0f);
        // Growing everything by 2 rounds the corners and closes the space between the second
        // triangle's point at x = 30 and the bar's side at x = 33.
        return Union(Union(first, second), bar) - 2.0f;
    });
}

platform::ImageData IconMenu() {
    return Rasterise(128, 0, [](vec2 p) {
        float d = 1e3f;
        // The radius equals the half height, which makes the bars' ends fully round.
        for (float y : {-30.0f, 0.0f, 30.0f}) d = Union(d, Box(p - vec2(0.0f, y), vec2(44.0f, 9.0f), 9.0f));
        return d;
    });
}

platform::ImageData IconShare() {
    return Rasterise(128, 0, [](vec2 p) {
        const vec2 hub(-30.0f, 0.0f), top(30.0f, 32.0f), bottom(30.0f, -32.0f);
        float d = Union(Segment(p, hub, top, 6.0f), Segment(p, hub, bottom, 6.0f));
        d = Union(d, Circle(p - hub, 17.0f));
        d = Union(d, Circle(p - top, 17.0f));
        return Union(d, Circle(p - bottom, 17.0f));
    });
}

platform::ImageData IconStore() {
    return Rasterise(128, 0, [](vec2 p) {
        const float bag = Box(p - vec2(0.0f, -14.0f), vec2(44.0f, 38.0f), 8.0f);
        // This is the height of the bag's top, -14 + 38 = 24, so the half ring stands right on it.
        // Move both together.
        const vec2 q = p - vec2(0.0f, 24.0f);
        float handle = std::abs(Circle(q, 20.0f)) - 6.0f;
        if (q.y < 0.0f) handle = 1e3f;
        const float holes = Union(Circle(p - vec2(-20.0f, 8.0f), 5.0f), Circle(p - vec2(20.0f, 8.0f), 5.0f));
        return Cut(Union(bag, handle), holes);
    });
}

platform::ImageData IconCart() {
    return Rasterise(128, 0, [](vec2 p) {
        const float bucket = Triangle(p, {-54.0f, 34.0f}, {54.0f, 34.0f}, {0.0f, -60.0f});
        // The larger of two distances keeps only their overlap: the box trims the triangle into a
        // bucket that narrows towards the wheels.
        const float body = std::max(bucket, Box(p - vec2(0.0f, 8.0f), vec2(46.0f, 28.0f), 6.0f));
        const float rim = Box(p - vec2(0.0f, 36.0f), vec2(54.0f, 6.0f), 3.0f);
        const float wheels = Union(Circle(p - vec2(-26.0f, -32.0f), 13.0f), Circle(p - vec2(26.0f, -32.0f), 13.0f));
        return Union(Union(body, rim), wheels);
    });
}

platform::ImageData IconGear() {
    return Rasterise(128, 0, [](vec2 p) {
        const float angle = std::atan2(p.y, p.x);
        // Eight teeth: the rim's radius swings between the root and the tip.
        const float tooth = std::clamp(std::cos(angle * 8.0f) * 2.2f, -1.0f, 1.0f);
        // The cosine is scaled by 2.2 and then clamped, which gives the teeth flat tips at radius
        // 53 and flat roots at 35 instead of a smooth wave.
        const float rim = glm::length(p) - (44.0f + 9.0f * tooth);
        return Cut(rim, Circle(p, 18.0f));
    });
}

platform::ImageData IconBack() {
    return Rasterise(128, 0, [](vec2 p) {
        const float head = Triangle(p, {-50.0f, 0.0f}, {-6.0f, 40.0f}, {-6.0f, -40.0f});
        // The shaft begins at x = -16, behind the head's base at x = -6, so the two overlap
        // without a seam.
        const float shaft = Box(p - vec2(16.0f, 0.0f), vec2(32.0f, 12.0f), 6.0f);
        return Union(head, shaft) - 1.0f;
    });
}

platform::ImageData IconTick() {
    return Rasterise(128, 0, [](vec2 p) {
        // Both strokes share the point (-10, -28), where their round caps fill the bend.
        return Union(Segment(p, {-38.0f, 2.0f}, {-10.0f, -28.0f}, 11.0f), Segment(p, {-10.0f, -28.0f}, {40.0f, 32.0f}, 11.0f));
    });
}

platform::ImageData IconCalendar() {
    // A page with two rings on top and a grid of days cut out of it.
    return Rasterise(128, 0, [](vec2 p) {
        float page = Box(p - vec2(0.0f, -6.0f), vec2(44.0f, 40.0f), 8.0f);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Day centres fall at x = -24, 0 and 24, and at y = -2 and -24.
                const vec2 day(-24.0f + 24.0f * static_cast<float>(column), -2.0f - 22.0f * static_cast<float>(row));
                page = Cut(page, Box(p - day, vec2(7.0f, 6.0f), 2.0f));
            }
        }
        page = Cut(page, Box(p - vec2(0.0f, 22.0f), vec2(34.0f, 3.0f), 1.0f));
        const float rings = Union(Box(p - vec2(-22.0f, 38.0f), vec2(6.0f, 12.0f), 3.0f), Box(p - vec2(22.0f, 38.0f), vec2(6.0f, 12.0f), 3.0f));
        return Union(page, rings);
    });
}

platform::ImageData IconUndo() {
    // An arc over the top that turns back down on the left: the last move, taken back.
    return Rasterise(128, 0, [](vec2 p) {
        // The arc's left end is at (8 - 34, -12) = (-26, -12), so the head is centred on x = -26
        // with its base slightly higher, at y = -8. Below the centre only a round cap on the right
        // end is drawn.
        const vec2 centre(8.0f, -12.0f);
        const vec2 q = p - centre;
        const float arc = q.y >= 0.0f ? std::abs(Circle(q, 34.0f)) - 9.0f
                                      : Circle(p - (centre + vec2(34.0f, 0.0f)), 9.0f);
        const float head = Triangle(p, {-50.0f, -8.0f}, {-2.0f, -8.0f}, {-26.0f, -46.0f});
        return Union(arc, head);
    });
}

// The undo arrow mirrored: the swipe taken back, made again.
platform::ImageData IconRedo() {
    return Rasterise(128, 0, [](vec2 p) {
        // Mirroring the point mirrors the picture, so the numbers below are the undo arrow's own.
        // Change both functions together.
        const vec2 m(-p.x, p.y);
        const vec2 centre(8.0f, -12.0f);
        const vec2 q = m - centre;
        const float arc = q.y >= 0.0f ? std::abs(Circle(q, 34.0f)) - 9.0f
                                      : Circle(m - (centre + vec2(34.0f, 0.0f)), 9.0f);
        const float head = Triangle(m, {-50.0f, -8.0f}, {-2.0f, -8.0f}, {-26.0f, -46.0f});
        return Union(arc, head);
    });
}

platform::ImageData IconHint() {
    // A bulb over its screw base.
    return Rasterise(128, 0, [](vec2 p) {
        const float bulb = Union(Circle(p - vec2(0.0f, 14.0f), 34.0f), Box(p - vec2(0.0f, -16.0f), vec2(18.0f, 14.0f), 4.0f));
        // The base's top is at y = -36 and the bulb's neck ends at y = -30, which leaves a clear
        // strip between them.
        const float base = Box(p - vec2(0.0f, -42.0f), vec2(14.0f, 6.0f), 3.0f);
        return Union(bulb, base);
    });
}

// The hint's arrow, drawn pointing right and turned for each direction.
float HintArrowShape(vec2 p) {
    // The point reaches x = 55 once the last line has grown the shape by 1. The arrows multiply p
    // by 1.1, which shrinks that to 50 and leaves room for the dark edge.
    const float head = Triangle(p, {54.0f, 0.0f}, {6.0f, 44.0f}, {6.0f, -44.0f});
    const float shaft = Box(p - vec2(-22.0f, 0.0f), vec2(34.0f, 14.0f), 6.0f);
    return Union(head, shaft) - 1.0f;
}
// The arrow carries a dark edge, so its tint still stands off a pale tile in lightness alone.
platform::ImageData ArrowRight() { return Outlined(5.0f, [](vec2 p) { return HintArrowShape(p * 1.1f); }); }
// Each direction maps the texel back to the right-pointing arrow. For the up arrow, a texel at (0,
// 50) becomes (50, 0), which is the tip.
platform::ImageData ArrowLeft() { return Outlined(5.0f, [](vec2 p) { return HintArrowShape(vec2(-p.x, p.y) * 1.1f); }); }
platform::ImageData ArrowUp() { return Outlined(5.0f, [](vec2 p) { return HintArrowShape(vec2(p.y, p.x) * 1.1f); }); }
platform::ImageData ArrowDown() { return Outlined(5.0f, [](vec2 p) { return HintArrowShape(vec2(-p.y, p.x) * 1.1f); }); }

// A hand pointing up, its fingertip near the top centre; unlike the other sprites it carries a
// dark outline of its own, so a white hand reads over the pale tiles.
float HandShape(vec2 p) {
    // The radius equals the half width, so the fingertip is a half circle, with its top at y = 14
    // + 38 = 52 before scaling.
    const float finger = Box(p - vec2(-6.0f, 14.0f), vec2(11.0f, 38.0f), 11.0f);
    const float palm = Box(p - vec2(4.0f, -30.0f), vec2(26.0f, 22.0f), 12.0f);
    const float knuckles = Union(Circle(p - vec2(16.0f, -6.0f), 10.0f), Circle(p - vec2(28.0f, -12.0f), 9.0f));
    const float thumb = Segment(p, {-18.0f, -30.0f}, {-30.0f, -12.0f}, 8.0f);
    return Union(Union(finger, palm), Union(knuckles, thumb));
}

platform::ImageData Finger() { return Outlined(5.0f, [](vec2 p) { return HandShape(p * 1.12f); }); }

platform::ImageData LockedTile() {
    // A tile face with the lock cut through it, so a locked level reads as a shape, not a
    // missing button.
    return Rasterise(128, 0, [](vec2 p) {
        const float face = Box(p, vec2(62.0f), 20.0f);
        const float body = Box(p - vec2(0.0f, -14.0f), vec2(24.0f, 19.0f), 6.0f);
        const vec2 q = p - vec2(0.0f, 6.0f);
        // Built like the shackle in Lock, with legs ending at y = -14, inside the smaller body.
        // Here the whole lock is the hole, so it has no keyhole.
        const float shackle = q.y >= 0.0f ? std::abs(Circle(q, 15.0f)) - 5.0f
                                          : std::max(std::abs(std::abs(q.x) - 15.0f) - 5.0f, -(q.y + 20.0f));
        return Cut(face, Union(body, shackle));
    });
}

struct Entry {
    std::string_view name;
    platform::ImageData (*build)();
};

// Adding a line here is enough for both Names and Build to know a sprite. Names must be unique,
// since the first match wins.
constexpr Entry Entries[] = {
    {"RoundedRect", RoundedRect}, {"Star", StarSprite},     {"StarEmpty", StarEmpty},
    {"Lock", Lock},               {"IconReload", IconReload}, {"IconSkip", IconSkip},
    {"IconMenu", IconMenu},       {"IconShare", IconShare}, {"IconStore", IconStore},
    {"Circle", CircleSprite},     {"IconCart", IconCart},   {"IconGear", IconGear},
    {"IconBack", IconBack},       {"LockedTile", LockedTile}, {"IconUndo", IconUndo},
    {"IconRedo", IconRedo},       {"IconTick", IconTick},       {"IconCalendar", IconCalendar},
    {"IconHint", IconHint},       {"ArrowLeft", ArrowLeft}, {"ArrowRight", ArrowRight},
    {"ArrowUp", ArrowUp},         {"ArrowDown", ArrowDown}, {"Finger", Finger},
};

// Built at compile time from the table, so the list cannot drift from it. It lasts for the whole
// program, and so does the span that Names returns.
constexpr auto NameList = [] {
    std::array<std::string_view, std::size(Entries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = Entries[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> Sprites::Names() { return NameList; }

// Compares names exactly, case included; an unknown one gives an empty result.
std::optional<platform::ImageData> Sprites::Build(std::string_view name) {
    for (const Entry& e : Entries)
        if (e.name == name) return e.build();
    return std::nullopt;
}

}  // namespace railslide::content
