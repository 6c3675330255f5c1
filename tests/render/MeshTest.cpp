// Generated primitives, mesh checking and the mesh and material libraries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/PrimitiveMesh.h"

namespace rollworks {
namespace {

// Each size is a full extent in units, not a half extent: cylinder and capsule stand 2 tall, the
// plane lies flat in x and z, and the quad stands in x and y. The flat shapes therefore have a
// zero on one axis.
TEST(PrimitiveMeshTest, EveryShapeIsWellFormedWithItsAuthoredSize) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    };
    const Case cases[] = {{PrimitiveType::Sphere, {1, 1, 1}},   {PrimitiveType::Cube, {1, 1, 1}},
                          {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        const std::string name = PrimitiveMesh::LibraryName(c.type);
        const Mesh* mesh = MeshLibrary::Find(name);
        // An assertion that ends the test, because the lines below dereference the pointer.
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->Validate(), "") << name;
        EXPECT_FALSE(mesh->indices.empty()) << name;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size()[axis], c.size[axis], 1e-4) << name;
        EXPECT_NEAR(glm::length(mesh->bounds().center()), 0, 1e-4) << name;
        // Stops at the first bad normal, so that one broken shape does not report a failure for
        // every vertex.
        for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-4) << name;
    }
    EXPECT_EQ(PrimitiveMesh::LibraryName(PrimitiveType::Sphere), "primitive:sphere");
}

TEST(PrimitiveMeshTest, TrianglesFaceOutwards) {
    // Each triangle's winding normal points the same way as its vertex normals.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cylinder,
                               PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Quad}) {
        const Mesh* mesh = MeshLibrary::Find(PrimitiveMesh::LibraryName(type));
        // Counted per shape, so a shape wound the wrong way gives one failure with its name and
        // the number of bad triangles.
        int inward = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const MeshVertex& a = mesh->vertices[mesh->indices[i]];
            const MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
            const MeshVertex& c = mesh->vertices[mesh->indices[i + 2]];
            // Counter-clockwise corners give the outward side: (0,0,0), (1,0,0), (0,1,0) yield
            // (0,0,1). Swapping two corners flips the sign.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // Triangles of almost no area are skipped, since the direction of their cross product
            // is only rounding noise. The summed normals need no normalising because only the sign
            // of the dot product counts.
            if (glm::length(face) > 1e-7f && glm::dot(face, a.normal + b.normal + c.normal) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << PrimitiveMesh::LibraryName(type);
    }
}

// Directed edges by rounded end positions, with how often each is used: on a closed surface
// wound one way every edge is used once in each direction.
std::map<std::array<long, 6>, int> DirectedEdges(const Mesh& mesh) {
    // Corners are matched by position rather than by index, because vertices that share a place
    // but differ in normal have different indices. Rounding to 1/10000 of a unit, so that 0.5
    // becomes 5000, absorbs small differences between such copies.
    const auto key = [](glm::vec3 p) {
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::array<long, 6>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 p[3] = {mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                                mesh.vertices[mesh.indices[i + 2]].position};
        // The modulo closes the triangle: the edges are 0-1, 1-2 and 2-0, in winding order.
        for (int e = 0; e < 3; ++e) {
            const auto a = key(p[e]), b = key(p[(e + 1) % 3]);
            ++edges[{a[0], a[1], a[2], b[0], b[1], b[2]}];
        }
    }
    return edges;
}

TEST(PrimitiveMeshTest, OnlyShapesWithoutOpenEdgesCountAsClosed) {
    // A shape wrongly taken for closed would lose the shadow of its far side.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cylinder,
                               PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Quad}) {
        for (int detail = 0; detail <= PrimitiveMesh::kCoarsestDetail; ++detail) {
            const Mesh mesh = PrimitiveMesh::Generate(type, detail);
            const auto edges = DirectedEdges(mesh);
            // Starts true and can only fall to false, so one edge that is open, doubled or wound
            // the wrong way settles the answer for the mesh.
            bool everyEdgeTwice = true;
            for (const auto& [edge, uses] : edges) {
                // Swapping the two halves of the key gives the same edge walked from its other
                // end, as the neighbouring triangle should use it.
                const auto reverse = edges.find({edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]});
                everyEdgeTwice = everyEdgeTwice && uses == 1 && reverse != edges.end() && reverse->second == 1;
            }
            // Compared in both directions: an open mesh marked closed fails, and so does a closed
            // mesh that is not marked.
            EXPECT_EQ(mesh.closed, everyEdgeTwice) << mesh.name << " detail " << detail;
        }
    }
    // Two fixed answers, because the loop alone would also pass if the flag and the edge check
    // were both false for every shape.
    EXPECT_FALSE(PrimitiveMesh::Generate(PrimitiveType::Plane).closed);
    EXPECT_TRUE(PrimitiveMesh::Generate(PrimitiveType::Sphere, 2).closed);
}

TEST(PrimitiveMeshTest, NoTriangleIsEmpty) {
    // An empty triangle (two corners on a pole) costs the rasteriser its setup and draws nothing.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
        for (int detail = 0; detail <= PrimitiveMesh::kCoarsestDetail; ++detail) {
            const Mesh mesh = PrimitiveMesh::Generate(type, detail);
            int empty = 0;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
                const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
                const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
                // The length of the cross product is twice the triangle's area, so the limit
                // stands for an area of 5e-7.
                if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) ++empty;
            }
            EXPECT_EQ(empty, 0) << PrimitiveMesh::LibraryName(type) << " detail " << detail;
        }
    }
}

TEST(MeshLibraryTest, RoundShapesSeenSmallAreCoarserAndTheirShadowsNeverFinerThanTheMiddleVersion) {
    const Mesh& sphere = *MeshLibrary::Find("primitive:sphere");
    // Must hold before the second of the three levels is indexed below.
    ASSERT_EQ(sphere.lods.size(), 3u);
    const Mesh& middle = *sphere.lods[1].mesh;
    // Box diagonal on screen -> triangles: fewer the smaller the ball is seen.
    std::size_t last = sphere.indices.size() + 1;
    // The sizes run from large to small and each must give strictly fewer triangles than the one
    // before. The start value is above any count the sphere can give, so the first size passes.
    // Four falling counts take four different meshes, which fits the sphere itself plus its three
    // levels.
    for (float pixels : {500.0f, 150.0f, 80.0f, 30.0f}) {
        const std::size_t triangles = sphere.ForPixels(pixels).indices.size() / 3;
        EXPECT_LT(triangles, last) << pixels << " pixels";
        last = triangles;
    }
    // Addresses are compared, so the look-up has to return the stored level itself and not an
    // equal copy.
    EXPECT_EQ(&sphere.ForPixels(30), &sphere.Coarsest());
    // A shadow is drawn as its caster seen twice as tall, but at most with the middle version.
    EXPECT_EQ(&sphere.ForShadow(15), &sphere.Coarsest());
    EXPECT_EQ(&sphere.ForShadow(30), &middle) << "30 pixels seen as 60";
    // Doubling alone would ask for a mesh fit for 10000 pixels; the cap holds it at the middle
    // version.
    EXPECT_EQ(&sphere.ForShadow(5000), &middle);
    const Mesh& cube = *MeshLibrary::Find("primitive:cube");
    // At the size where the sphere drops to its coarsest version, the cube still casts its shadow
    // with its own mesh.
    EXPECT_EQ(&cube.ForShadow(15), &cube);
}

TEST(MeshLibraryTest, RefusesMalformedMeshes) {
    // The smallest valid mesh. Each bad variant below changes one thing in a copy of it, so a
    // refusal can only come from that change.
    Mesh triangle;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    Mesh pastTheEnd = triangle;
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    pastTheEnd.indices = {0, 1, 3};
    Mesh partial = triangle;
    partial.indices = {0, 1};
    Mesh badRange = triangle;
    // The first range already covers all three indices; the second starts at 3, where none are
    // left. The error counts sub-meshes from zero and so calls it 1.
    badRange.subMeshes = {{0, 3}, {3, 3}};
    EXPECT_EQ(MeshLibrary::Add("test:triangle", triangle), "");
    EXPECT_NE(MeshLibrary::Add("test:past", pastTheEnd).find("vertex 3 of 3"), std::string::npos);
    EXPECT_NE(MeshLibrary::Add("test:partial", partial), "");
    EXPECT_NE(MeshLibrary::Add("test:range", badRange).find("sub-mesh 1"), std::string::npos);
    EXPECT_TRUE(MeshLibrary::Has("test:triangle"));
    // A refused mesh must leave no entry behind under its name.
    EXPECT_FALSE(MeshLibrary::Has("test:past"));
}

// Copies kept elsewhere (the GPU's) are keyed by id: every id that leaves the library, a level
// of detail's too, is told once, whether its mesh is removed or replaced, and no other id is.
TEST(MeshLibraryTest, TellsTheIdOfEveryMeshThatGoes) {
    Mesh triangle;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    Mesh detailed = triangle;
    detailed.lods.push_back({10.0f, std::make_shared<Mesh>(triangle)});
    std::vector<std::uint64_t> gone;
    const int listening = MeshLibrary::AddRemovalListener([&](std::uint64_t id) { gone.push_back(id); });
    ASSERT_EQ(MeshLibrary::Add("test:detailed", detailed), "");
    ASSERT_EQ(MeshLibrary::Add("test:kept", triangle), "");
    const Mesh* first = MeshLibrary::Find("test:detailed");
    // The ids are copied now because replacing the mesh frees it, after which the pointer must not
    // be read. The order matters too: the mesh's own id is expected first, then that of its level
    // of detail.
    const std::vector<std::uint64_t> firstIds{first->id(), first->lods.front().mesh->id()};
    EXPECT_TRUE(gone.empty());

    // The replacement has no levels, yet both old ids must be told: the mesh's and its level's.
    ASSERT_EQ(MeshLibrary::Add("test:detailed", triangle), "");
    EXPECT_EQ(gone, firstIds) << "replaced";
    const std::uint64_t second = MeshLibrary::Find("test:detailed")->id();
    EXPECT_TRUE(MeshLibrary::Remove("test:detailed"));
    EXPECT_EQ(gone, (std::vector<std::uint64_t>{firstIds[0], firstIds[1], second})) << "removed";
    EXPECT_FALSE(MeshLibrary::Has("test:detailed"));
    EXPECT_FALSE(MeshLibrary::Remove("test:detailed")) << "nothing left to remove";
    EXPECT_TRUE(MeshLibrary::Has("test:kept"));

    // The listener writes to a local vector, so it has to be gone before the test returns; the
    // library outlives the test.
    MeshLibrary::RemoveRemovalListener(listening);
    EXPECT_TRUE(MeshLibrary::Remove("test:kept"));
    EXPECT_EQ(gone.size(), 3u) << "not heard once the listener is gone";
}

// A holder keeps its last look-up between frames: it must still see every change of its
// name and of the library (a set's meshes go and come back with every set change).
TEST(MeshLibraryTest, AHolderFollowsItsNameAndTheLibrary) {
    Mesh triangle;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    MeshHolder holder;
    holder.mesh = "test:held";
    EXPECT_EQ(holder.GetMesh(), nullptr) << "not there yet";
    ASSERT_EQ(MeshLibrary::Add("test:held", triangle), "");
    const Mesh* first = holder.GetMesh();
    ASSERT_NE(first, nullptr) << "added";
    EXPECT_EQ(holder.GetMesh(), first);
    const std::uint64_t firstId = first->id();  // the replacement frees the first mesh
    ASSERT_EQ(MeshLibrary::Add("test:held", triangle), "");
    // Compared with a fresh look-up, since the earlier pointer is no longer valid. The new mesh
    // could even land at the same address, which is why the next check compares ids.
    EXPECT_EQ(holder.GetMesh(), MeshLibrary::Find("test:held")) << "replaced";
    EXPECT_NE(holder.GetMesh()->id(), firstId);
    holder.mesh = PrimitiveMesh::LibraryName(PrimitiveType::Cube);
    EXPECT_EQ(holder.GetMesh(), MeshLibrary::Find(holder.mesh)) << "renamed";
    // The name is set back and its mesh removed before the holder is asked again, so neither the
    // cube nor the earlier triangle may be returned.
    holder.mesh = "test:held";
    ASSERT_TRUE(MeshLibrary::Remove("test:held"));
    EXPECT_EQ(holder.GetMesh(), nullptr) << "removed";
}

TEST(MaterialLibraryTest, LoadsMaterialsAndNamesTheFaultyField) {
    EXPECT_EQ(MaterialLibrary::LoadText(R"({"materials": {
        "TestRed": {"baseColor": [1, 0, 0], "emission": "#202020", "smoothness": 0.8},
        "TestGlass": {"baseColor": "#88CCFF80", "transparent": true}}})",
                                        "mats.json"),
              "");
    const Material& red = MaterialLibrary::Get("TestRed");
    // Three numbers leave out the alpha, which then becomes 1.
    EXPECT_EQ(red.baseColor, Color(1, 0, 0, 1));
    // Hexadecimal 20 is 32, about 0.125 on the 0 to 1 scale; in the glass colour the last pair,
    // 80, is an alpha of 128, about 0.5.
    EXPECT_NEAR(red.emission.r, 32 / 255.0f, 1e-6);
    EXPECT_TRUE(MaterialLibrary::Get("TestGlass").transparent);
    EXPECT_NEAR(MaterialLibrary::Get("TestGlass").baseColor.a, 128 / 255.0f, 1e-6);

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case faults[] = {
        {"{", "bad.json: not valid JSON"},
        {R"({"mats": {}})", "bad.json: field 'materials'"},
        {R"({"materials": {"A": {"baseColor": [1, 0]}}})", "bad.json: field 'materials.A.baseColor'"},
        {R"({"materials": {"A": {"baseColor": "#12345"}}})", "bad.json: field 'materials.A.baseColor'"},
        {R"({"materials": {"A": {"transparent": 1}}})", "bad.json: field 'materials.A.transparent'"},
        {R"({"materials": {"A": {"colour": [1, 1, 1]}}})", "bad.json: field 'materials.A.colour': unknown field"},
        {R"({"materials": {"A": 3}})", "bad.json: field 'materials.A'"},
    };
    for (const Case& c : faults) {
        const std::string error = MaterialLibrary::LoadText(c.text, "bad.json");
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: file and field must be exact, while the wording after them is free.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " gave: " << error;
    }
    EXPECT_EQ(MaterialLibrary::LoadFile("/no/such/materials.json"), "/no/such/materials.json: cannot open the file");
}

TEST(MaterialLibraryTest, UnknownNamesDrawAsMissingAndReplacementsKeepTheirAddress) {
    EXPECT_EQ(&MaterialLibrary::Get("NoSuchMaterial"), MaterialLibrary::Find(MaterialLibrary::kMissing));
    Material blue;
    blue.name = "TestBlue";
    blue.baseColor = {0, 0, 1, 1};
    const Material* first = &MaterialLibrary::Add(blue);
    blue.baseColor = {0, 0, 0.5f, 1};
    // Adding under a known name overwrites the material in place, so pointers taken earlier stay
    // valid and see the new colour.
    EXPECT_EQ(&MaterialLibrary::Add(blue), first);
    EXPECT_EQ(first->baseColor.b, 0.5f);
}

}  // namespace
}  // namespace rollworks
