#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rollworks {
namespace {

constexpr float kPi = glm::pi<float>();

void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.vertices.push_back({position, normal, uv, Color::White()});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A grid of rings around y: ring r sits at height heightOf(r) with radius radiusOf(r), its
// normals from normalOf(r, angle). Triangles wind counter-clockwise seen from outside. Next to
// a ring of radius 0 (a pole) only one triangle of each quad has an area; the other is left out,
// so a small ball does not hand empty triangles to the rasteriser.
template <class Height, class Radius, class Normal>
void AddLathe(Mesh& mesh, int rings, int segments, Height heightOf, Radius radiusOf, Normal normalOf) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 around{std::sin(angle), 0, std::cos(angle)};
            const glm::vec3 position = around * radiusOf(r) + glm::vec3(0, heightOf(r), 0);
            AddVertex(mesh, position, normalOf(r, around),
                      {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    const auto pole = [&](int r) { return std::abs(radiusOf(r)) < 1e-6f; };
    for (int r = 0; r < rings; ++r) {
        const bool lowerPole = pole(r), upperPole = pole(r + 1);
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            if (!lowerPole) AddTriangle(mesh, a, a + 1, b);
            if (!upperPole) AddTriangle(mesh, a + 1, b + 1, b);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(Mesh& mesh, float y, float radius, int segments, float facing) {
    const std::uint32_t centre = AddVertex(mesh, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 around{std::sin(angle), 0, std::cos(angle)};
        AddVertex(mesh, around * radius + glm::vec3(0, y, 0), {0, facing, 0},
                  {0.5f + around.x * 0.5f, 0.5f + around.z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        if (facing > 0)
            AddTriangle(mesh, centre, a, a + 1);
        else
            AddTriangle(mesh, centre, a + 1, a);
    }
}

// Rings and segments of a round shape at each detail level; segments stay a multiple of 4 so
// the widest points (at 0, 90, 180 and 270 degrees) are vertices and the bounds are exact.
constexpr int kRings[] = {12, 8, 6, 4};
constexpr int kSegments[] = {24, 16, 12, 8};

Mesh Sphere(int detail) {
    Mesh mesh;
    const int rings = kRings[detail], segments = kSegments[detail];
    auto polar = [&](int r) { return kPi * static_cast<float>(r) / rings; };
    AddLathe(
        mesh, rings, segments, [&](int r) { return -0.5f * std::cos(polar(r)); },
        [&](int r) { return 0.5f * std::sin(polar(r)); },
        [&](int r, glm::vec3 around) { return around * std::sin(polar(r)) + glm::vec3(0, -std::cos(polar(r)), 0); });
    return mesh;
}

Mesh Capsule(int detail) {
    Mesh mesh;
    const int capRings = kRings[detail] / 2, segments = kSegments[detail];
    // Rings 0..capRings make the lower half sphere, then the upper one, joined by the side.
    const int rings = 2 * capRings + 1;
    auto polar = [&](int r) {
        const int k = r <= capRings ? r : r - 1;
        return 0.5f * kPi * static_cast<float>(k) / capRings;
    };
    auto centreY = [&](int r) { return r <= capRings ? -0.5f : 0.5f; };
    AddLathe(
        mesh, rings, segments, [&](int r) { return centreY(r) - 0.5f * std::cos(polar(r)); },
        [&](int r) { return 0.5f * std::sin(polar(r)); },
        [&](int r, glm::vec3 around) { return around * std::sin(polar(r)) + glm::vec3(0, -std::cos(polar(r)), 0); });
    return mesh;
}

Mesh Cylinder(int detail) {
    Mesh mesh;
    const int segments = kSegments[detail] + 8;
    AddLathe(
        mesh, 1, segments, [](int r) { return r == 0 ? -1.0f : 1.0f; }, [](int) { return 0.5f; },
        [](int, glm::vec3 around) { return around; });
    AddCap(mesh, 1, 0.5f, segments, 1);
    AddCap(mesh, -1, 0.5f, segments, -1);
    return mesh;
}

// A square of side `size` in the plane through `centre` facing `normal`, subdivided.
void AddFace(Mesh& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 uAxis, float size, int cells) {
    const glm::vec3 vAxis = glm::cross(normal, uAxis);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const glm::vec2 uv{static_cast<float>(i) / cells, static_cast<float>(j) / cells};
            AddVertex(mesh, centre + (uAxis * (uv.x - 0.5f) + vAxis * (uv.y - 0.5f)) * size, normal, uv);
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            AddTriangle(mesh, a, a + 1, a + row + 1);
            AddTriangle(mesh, a, a + row + 1, a + row);
        }
    }
}

Mesh Cube() {
    Mesh mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 normal = axes[axis] * side;
            const glm::vec3 u = axes[(axis + 1) % 3] * side;
            AddFace(mesh, normal * 0.5f, normal, glm::cross(u, normal), 1, 1);
        }
    }
    return mesh;
}

}  // namespace

Mesh PrimitiveMesh::Generate(PrimitiveType type, int detail) {
    detail = std::clamp(detail, 0, kCoarsestDetail);
    Mesh mesh;
    switch (type) {
        case PrimitiveType::Sphere:
            mesh = Sphere(detail);
            break;
        case PrimitiveType::Capsule:
            mesh = Capsule(detail);
            break;
        case PrimitiveType::Cylinder:
            mesh = Cylinder(detail);
            break;
        case PrimitiveType::Cube:
            mesh = Cube();
            break;
        // The plane is subdivided so per-vertex colours and lighting stay smooth across it.
        case PrimitiveType::Plane:
            AddFace(mesh, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 10, 10);
            break;
        case PrimitiveType::Quad:
            AddFace(mesh, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 1);
            break;
    }
    mesh.name = LibraryName(type);
    mesh.closed = type != PrimitiveType::Plane && type != PrimitiveType::Quad;
    mesh.sphere = type == PrimitiveType::Sphere;
    mesh.RecalculateBounds();
    return mesh;
}

std::string PrimitiveMesh::LibraryName(PrimitiveType type) {
    std::string name(EnumNames<PrimitiveType>::names[static_cast<int>(type)]);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "primitive:" + name;
}

}  // namespace rollworks
