// The generated primitive shapes, in the sizes the game's content is authored against: a
// sphere and a cube of size 1, a cylinder and a capsule 2 high and 1 across (along y), a
// 10 x 10 ground plane facing +y and a 1 x 1 quad facing +z.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"

namespace rollworks {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMesh {
public:
    // `detail` 0 is the full mesh; 1 to kCoarsestDetail are coarser rounds (spheres, capsules,
    // cylinders) for shapes seen small.
    static constexpr int kCoarsestDetail = 3;
    static Mesh Generate(PrimitiveType type, int detail = 0);
    // The mesh library's name of a primitive: "primitive:sphere", "primitive:cube", ...
    static std::string LibraryName(PrimitiveType type);
};

}  // namespace rollworks

ROLLWORKS_ENUM_NAMES(rollworks::PrimitiveType, "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad");
