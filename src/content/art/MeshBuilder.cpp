/*
 * Collects triangles for simple solids into one mesh. Each shape works in local space and ends in
 * AddPolygon for flat faces or AddSmoothQuad for curved ones; these settle which side faces out,
 * then send points through AddVertex and triangles through AddIndices. The current transform and
 * colour are applied as a vertex is added, so set them before the shape they are for; later
 * changes leave earlier vertices alone. Triangles run counter-clockwise seen from outside, also
 * under a mirroring transform.
 */
#include "content/art/MeshBuilder.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace railslide::content {

namespace {

// Newell's method: robust for any planar polygon, whatever its first three points are.
glm::vec3 PolygonNormal(std::span<const glm::vec3> points) {
    // The sum points to the side from which the points run counter-clockwise, and its length is
    // twice the polygon's area. The unit square (0,0), (1,0), (1,1), (0,1) in x and y gives (0, 0,
    // 2).
    glm::vec3 n(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % points.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

}  // namespace

void MeshBuilder::SetTransform(const glm::mat4& value) {
    transform = value;
    const glm::mat3 linear(value);
    // The inverse transpose keeps normals square to their faces under uneven scale: with x
    // doubled, a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. The linear
    // part must be invertible, so no axis may be scaled to 0.
    normalTransform = glm::transpose(glm::inverse(linear));
    // A negative determinant means the transform mirrors, which turns every triangle's winding
    // round.
    mirrored = glm::determinant(linear) < 0.0f;
}

// Appends a new vertex each time and never shares one, so faces that meet at an edge can keep
// different normals there. The returned index is the vertex's place in the whole mesh.
std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    const glm::vec3 p = glm::vec3(transform * glm::vec4(position, 1.0f));
    const glm::vec3 n = glm::normalize(normalTransform * normal);
    mesh.vertices.push_back({p, n, colour});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// The callers choose the winding in local space, so the swap here is the one place that makes up
// for a mirroring transform.
void MeshBuilder::AddIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (mirrored) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Adds a flat face whose points go round its edge in either direction. Only the sign of outward's
// dot product with the normal counts, so outward may be rough and of any length.
void MeshBuilder::AddPolygon(std::span<const glm::vec3> points, glm::vec3 outward) {
    if (points.size() < 3) return;
    glm::vec3 n = PolygonNormal(points);
    // Points on one line or in one spot have no area and no direction to normalise, so such a face
    // is dropped. Shapes that taper to a point rely on this.
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    const bool reversed = glm::dot(n, outward) < 0.0f;
    if (reversed) n = -n;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : points) AddVertex(p, n);
    const auto count = static_cast<std::uint32_t>(points.size());
    // A fan from the first point, which suits convex outlines: five points give the triangles 0 1
    // 2, 0 2 3 and 0 3 4. A reversed outline keeps its vertices and swaps the last two indices of
    // each triangle.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        if (reversed) AddIndices(first, first + i + 1, first + i);
        else AddIndices(first, first + i, first + i + 1);
    }
}

void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    const glm::vec3 points[] = {a, b, c, d};
    AddPolygon(points, outward);
}

// Adds a quad with a normal per corner, for curved surfaces. The corners must go round the quad,
// and the first three must not lie on one line, since they give the face direction that is
// compared with the sum of the normals to pick the winding.
void MeshBuilder::AddSmoothQuad(const glm::vec3 (&p)[4], const glm::vec3 (&n)[4]) {
    const glm::vec3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
    const glm::vec3 mean = n[0] + n[1] + n[2] + n[3];
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) AddVertex(p[i], n[i]);
    if (glm::dot(faceNormal, mean) >= 0.0f) {
        AddIndices(first, first + 1, first + 2);
        AddIndices(first, first + 2, first + 3);
    } else {
        AddIndices(first, first + 2, first + 1);
        AddIndices(first, first + 3, first + 2);
    }
}

void MeshBuilder::AddBox(glm::vec3 min, glm::vec3 max) {
    const glm::vec3 c = (min + max) * 0.5f;
    // The bits of the index choose max over min: 1 for x, 2 for y, 4 for z. Corner 5 is therefore
    // (max.x, min.y, max.z).
    auto corner = [&](int i) {
        return glm::vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    };
    // Each row walks round the edge of one face, in the order -x, +x, -y, +y, -z, +z. The
    // direction of the walk does not matter, because the offset of the face's middle from the
    // box's centre tells AddQuad which side is out.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        const glm::vec3 a = corner(f[0]), b = corner(f[1]), d = corner(f[2]), e = corner(f[3]);
        AddQuad(a, b, d, e, (a + b + d + e) * 0.25f - c);
    }
}

// A box whose top edges are cut at 45 degrees; the bottom edges stay sharp. The bevel should be
// less than the height and less than half the width and the depth, or the inner top square crosses
// over itself or the shoulder drops below the base.
void MeshBuilder::AddBeveledBox(glm::vec3 min, glm::vec3 max, float bevel) {
    const float b = bevel;
    const float top = max.y;
    const float shoulder = max.y - b;
    const glm::vec3 centre = (min + max) * 0.5f;
    const glm::vec3 outer[4] = {{min.x, shoulder, min.z}, {max.x, shoulder, min.z},
                                {max.x, shoulder, max.z}, {min.x, shoulder, max.z}};
    const glm::vec3 inner[4] = {{min.x + b, top, min.z + b}, {max.x - b, top, min.z + b},
                                {max.x - b, top, max.z - b}, {min.x + b, top, max.z - b}};
    AddPolygon(inner, {0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const glm::vec3 bottomI(outer[i].x, min.y, outer[i].z);
        const glm::vec3 bottomJ(outer[j].x, min.y, outer[j].z);
        const glm::vec3 sideOut = (outer[i] + outer[j]) * 0.5f - glm::vec3(centre.x, shoulder, centre.z);
        // Adding as much up as out gives the true direction of a 45 degree slope: a side facing
        // (-1, 0, 0) has its bevel facing (-1, 1, 0).
        AddQuad(outer[i], outer[j], inner[j], inner[i], sideOut + glm::vec3(0.0f, glm::length(sideOut), 0.0f));
        AddQuad(bottomI, bottomJ, outer[j], outer[i], sideOut);
    }
    const glm::vec3 bottom[4] = {{min.x, min.y, min.z}, {max.x, min.y, min.z},
                                 {max.x, min.y, max.z}, {min.x, min.y, max.z}};
    AddPolygon(bottom, {0.0f, -1.0f, 0.0f});
}

// Raises an outline from y0 to y1, with the outline's second coordinate used as z. The top is
// scaled about the mean of the corners: 1 gives straight walls, less than 1 a taper, and 0 a
// pyramid whose top face has no area and is dropped. y0 should be below y1, as the caps are told
// to face down and up.
void MeshBuilder::AddPrism(std::span<const glm::vec2> outline, float y0, float y1, float topScale) {
    if (outline.size() < 3) return;
    glm::vec2 mid(0.0f);
    for (const glm::vec2& p : outline) mid += p;
    mid /= static_cast<float>(outline.size());
    std::vector<glm::vec3> lower, upper;
    for (const glm::vec2& p : outline) {
        const glm::vec2 t = mid + (p - mid) * topScale;
        lower.emplace_back(p.x, y0, p.y);
        upper.emplace_back(t.x, y1, t.y);
    }
    AddPolygon(upper, {0.0f, 1.0f, 0.0f});
    AddPolygon(lower, {0.0f, -1.0f, 0.0f});
    const glm::vec3 centre(mid.x, (y0 + y1) * 0.5f, mid.y);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        // The walls are turned away from the mean of the corners, which lies inside any convex
        // outline.
        const glm::vec3 faceMid = (lower[i] + lower[j] + upper[i] + upper[j]) * 0.25f;
        AddQuad(lower[i], lower[j], upper[j], upper[i], faceMid - centre);
    }
}

// The centre is the middle of the cylinder, which reaches halfLength to each side. Fewer than 3
// segments leave the caps out, since AddPolygon needs three points.
void MeshBuilder::AddCylinderX(glm::vec3 centre, float radius, float halfLength, int segments) {
    std::vector<glm::vec3> left, right;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0(0.0f, std::sin(a0), std::cos(a0));
        const glm::vec3 n1(0.0f, std::sin(a1), std::cos(a1));
        const glm::vec3 l0 = centre + glm::vec3(-halfLength, 0.0f, 0.0f) + n0 * radius;
        const glm::vec3 l1 = centre + glm::vec3(-halfLength, 0.0f, 0.0f) + n1 * radius;
        const glm::vec3 r0 = centre + glm::vec3(halfLength, 0.0f, 0.0f) + n0 * radius;
        const glm::vec3 r1 = centre + glm::vec3(halfLength, 0.0f, 0.0f) + n1 * radius;
        // Neighbouring segments use the same normals where they meet, so the side shades as round
        // although each segment has its own vertices.
        AddSmoothQuad({l0, r0, r1, l1}, {n0, n0, n1, n1});
        // Only the start of each segment is kept, so the cap's ring does not repeat its first
        // point at the end.
        left.push_back(l0);
        right.push_back(r0);
    }
    AddPolygon(left, {-1.0f, 0.0f, 0.0f});
    AddPolygon(right, {1.0f, 0.0f, 0.0f});
}

// Unlike AddCylinderX, this one is placed by the centre of its bottom cap and grows upward by
// height.
void MeshBuilder::AddCylinderY(glm::vec3 base, float radius, float height, int segments) {
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 n1(std::cos(a1), 0.0f, std::sin(a1));
        const glm::vec3 up(0.0f, height, 0.0f);
        AddSmoothQuad({base + n0 * radius, base + n1 * radius, base + n1 * radius + up, base + n0 * radius + up},
                      {n0, n1, n1, n0});
        bottom.push_back(base + n0 * radius);
        top.push_back(base + n0 * radius + up);
    }
    AddPolygon(top, {0.0f, 1.0f, 0.0f});
    AddPolygon(bottom, {0.0f, -1.0f, 0.0f});
}

void MeshBuilder::AddCone(glm::vec3 base, float radius, float height, int segments) {
    std::vector<glm::vec3> ring;
    const glm::vec3 apex = base + glm::vec3(0.0f, height, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 p0 = base + glm::vec3(std::cos(a0), 0.0f, std::sin(a0)) * radius;
        const glm::vec3 p1 = base + glm::vec3(std::cos(a1), 0.0f, std::sin(a1)) * radius;
        const glm::vec3 side[] = {p0, p1, apex};
        // A cone's side leans up by radius / height for each unit outward: radius 1 and height 2
        // give 0.5 up for 1 out. Height is a divisor here, so it must not be 0.
        AddPolygon(side, (p0 + p1) * 0.5f - base + glm::vec3(0.0f, radius * radius / height, 0.0f));
        ring.push_back(p0);
    }
    AddPolygon(ring, {0.0f, -1.0f, 0.0f});
}

// A curved strip round the y axis, with angles in radians from +x toward +z and y0 and y1 measured
// from the centre. It has a top, two walls and two end faces, but no underside.
void MeshBuilder::AddArcBand(glm::vec3 centre, float innerRadius, float outerRadius, float y0, float y1,
                             float a0, float a1, int segments) {
    auto at = [&](float a, float r, float y) {
        return centre + glm::vec3(std::cos(a) * r, y, std::sin(a) * r);
    };
    for (int i = 0; i < segments; ++i) {
        const float s0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        const float s1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 out0(std::cos(s0), 0.0f, std::sin(s0));
        const glm::vec3 out1(std::cos(s1), 0.0f, std::sin(s1));
        AddQuad(at(s0, innerRadius, y1), at(s0, outerRadius, y1), at(s1, outerRadius, y1),
                at(s1, innerRadius, y1), {0.0f, 1.0f, 0.0f});
        AddSmoothQuad({at(s0, outerRadius, y0), at(s1, outerRadius, y0), at(s1, outerRadius, y1),
                       at(s0, outerRadius, y1)},
                      {out0, out1, out1, out0});
        // The inner wall faces the axis, hence the negated normals.
        AddSmoothQuad({at(s0, innerRadius, y0), at(s1, innerRadius, y0), at(s1, innerRadius, y1),
                       at(s0, innerRadius, y1)},
                      {-out0, -out1, -out1, -out0});
    }
    const float ends[2] = {a0, a1};
    for (int e = 0; e < 2; ++e) {
        const float a = ends[e];
        const glm::vec3 tangent(-std::sin(a), 0.0f, std::cos(a));
        // The tangent points toward growing angles, so the end with the smaller angle needs it
        // flipped, whichever of a0 and a1 that is. From 0 to a quarter turn, the start faces -z
        // and the end faces -x.
        const float sign = (e == 0) == (a1 > a0) ? -1.0f : 1.0f;
        AddQuad(at(a, innerRadius, y0), at(a, outerRadius, y0), at(a, outerRadius, y1), at(a, innerRadius, y1),
                tangent * sign);
    }
}

}  // namespace railslide::content
