#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace railslide::content {

using platform::MeshData;
using platform::MeshVertex;

// Appends low-poly shapes to a mesh. Every shape goes through the current transform and takes
// the current colour; faces are flat unless a shape says otherwise.
class MeshBuilder {
public:
    void SetColour(glm::vec3 value) { colour = value; }
    void SetTransform(const glm::mat4& value);
    void ResetTransform() { SetTransform(glm::mat4(1.0f)); }

    // A flat convex polygon facing `outward`; the winding follows from that direction, so
    // callers never have to get it right by hand.
    void AddPolygon(std::span<const glm::vec3> points, glm::vec3 outward);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);

    void AddBox(glm::vec3 min, glm::vec3 max);
    // A box whose top edges are chamfered by `bevel`; the bottom stays square because it is
    // never seen.
    void AddBeveledBox(glm::vec3 min, glm::vec3 max, float bevel);
    // A convex outline in the xz plane, in either order, extruded from y0 up to y1; the top may
    // be shrunk toward the outline's centre by `topScale`.
    void AddPrism(std::span<const glm::vec2> outline, float y0, float y1, float topScale = 1.0f);
    // A closed cylinder around the x axis (wheels, boilers) centred on `centre`.
    void AddCylinderX(glm::vec3 centre, float radius, float halfLength, int segments);
    // A closed cylinder standing on `base` along +y.
    void AddCylinderY(glm::vec3 base, float radius, float height, int segments);
    // A faceted cone standing on `base` along +y.
    void AddCone(glm::vec3 base, float radius, float height, int segments);
    // A rail-like band of rectangular cross-section following an arc in the xz plane around
    // `centre`, from angle a0 to a1 in radians, a point at angle a being centre + r (cos a, 0,
    // sin a).
    void AddArcBand(glm::vec3 centre, float innerRadius, float outerRadius, float y0, float y1,
                    float a0, float a1, int segments);

    MeshData Build() { return std::move(mesh); }

private:
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
    void AddIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A quad with its own vertex normals (the round sides of cylinders and bands).
    void AddSmoothQuad(const glm::vec3 (&p)[4], const glm::vec3 (&n)[4]);

    MeshData mesh;
    glm::vec3 colour{1.0f};
    glm::mat4 transform{1.0f};
    glm::mat3 normalTransform{1.0f};
    bool mirrored = false;
};

}  // namespace railslide::content
