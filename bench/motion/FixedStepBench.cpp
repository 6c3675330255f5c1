// One fixed step of spheres rolling in a bowl-shaped mesh track, steered every step as the
// game steers its balls: through the physics module (nodes, components, sync and trigger
// entries included) against the same bodies in raw Bullet, set up alike, in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace rollworks {
namespace {

// Times one fixed step of many steered spheres on a bowl mesh in two ways: through scene nodes and
// PhysicsWorld, and through a Bullet world assembled by hand. Both take the mesh from Bowl, the
// start places from Starts and the velocities from Steer, and both run 100 untimed steps before
// the timed ones. A value changed in one setup has to be matched in the other, or the two times no
// longer compare.
constexpr float kStep = 0.02f;
constexpr int kGrid = 40;  // quads per side of the track
// The track spans -20 to 20 on x and z, so 40 quads per side make each quad 1 unit wide, two ball
// diameters.
constexpr float kHalf = 20;
constexpr float kRadius = 0.25f;

// RawStep hands both arrays to Bullet as raw memory, so indices stay plain ints, three to a
// triangle.
struct Track {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
};

// Also sets the start heights, so balls begin above the surface wherever they stand. The height is
// 8 at the middle of an edge and 16 at a corner.
float BowlHeight(float x, float z) {
    return 0.02f * (x * x + z * z);
}

Track Bowl() {
    Track track;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            const float x = -kHalf + 2 * kHalf * static_cast<float>(i) / kGrid;
            const float z = -kHalf + 2 * kHalf * static_cast<float>(j) / kGrid;
            track.vertices.push_back({x, BowlHeight(x, z), z});
        }
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Vertices lie in rows of 41, so b is the neighbour along z and c the one along x:
            // quad (1, 2) has a = 43, b = 44, c = 84, d = 85. Both triangles wind so that their
            // normals point up, towards the balls.
            const int a = i * (kGrid + 1) + j, b = a + 1, c = a + kGrid + 1, d = c + 1;
            track.indices.insert(track.indices.end(), {a, b, d, a, d, c});
        }
    return track;
}

std::vector<glm::vec3> Starts(int count) {
    std::vector<glm::vec3> starts;
    // The side rounds up so that every ball gets a cell: 100 balls fill 10 by 10, 1000 need 32 by
    // 32 with the last row partly filled. The spacing of 0.7 exceeds the diameter of 0.5, so no
    // two start overlapping.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int k = 0; k < count; ++k) {
        const float x = -0.35f * side + 0.7f * static_cast<float>(k % side);
        const float z = -0.35f * side + 0.7f * static_cast<float>(k / side);
        starts.push_back({x, BowlHeight(x, z) + 1, z});
    }
    return starts;
}

// Round the bowl at 3 units per second, keeping the vertical speed gravity gave.
glm::vec3 Steer(glm::vec3 position, glm::vec3 velocity) {
    // The cross product with up gives (z, 0, -x), a level tangent: a ball at x = 2, z = 0 is sent
    // along -z.
    glm::vec3 around = glm::cross(glm::vec3(0, 1, 0), position);
    const float length = glm::length(around);
    // On the bowl's axis the tangent has no length, and dividing by it would give NaN, so the ball
    // is sent along x.
    around = length > 1e-4f ? around / length * 3.0f : glm::vec3(3, 0, 0);
    return {around.x, velocity.y, around.z};
}

void OurStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Time::Reset();
    // Declared before the scene, so it is destroyed after the scene and its bodies.
    PhysicsWorld world;
    Scene scene("bench");
    const Track track = Bowl();
    scene.CreateNode("track").AddComponent<MeshCollider>().SetMesh(track.vertices, track.indices);
    std::vector<RigidBody*> balls;
    for (const glm::vec3& start : Starts(count)) {
        Node& node = scene.CreateNode("ball");
        node.SetWorldPosition(start);
        balls.push_back(&node.AddComponent<RigidBody>());
        node.AddComponent<SphereCollider>().SetRadius(kRadius);
    }
    auto step = [&] {
        for (RigidBody* ball : balls) ball->SetVelocity(Steer(ball->position(), ball->velocity()));
        // The world is driven directly, without a FrameLoop, so no frame dispatch enters the time.
        world.OnSimulate(kStep);
        world.OnAfterSimulate();
    };
    // These 2 simulated seconds let the balls fall the unit they start above the surface, so the
    // timed steps include contacts.
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    state.SetItemsProcessed(state.iterations() * count);
}

void RawStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounds only for active objects, which leaves out the track, put to
    // sleep below.
    world.setForceUpdateAllAabbs(false);

    Track track = Bowl();
    // Bullet keeps these pointers and copies nothing, so `track` must outlive the shape and its
    // vectors must not grow.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(track.indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(track.indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(track.vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(track.vertices.data());
    mesh.m_vertexStride = sizeof(glm::vec3);
    btTriangleIndexVertexArray array;
    array.addIndexedMesh(mesh, PHY_INTEGER);
    btBvhTriangleMeshShape trackShape(&array, true);
    btCollisionObject trackObject;
    trackObject.setCollisionShape(&trackShape);
    trackObject.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    trackObject.forceActivationState(ISLAND_SLEEPING);
    trackObject.setFriction(0.6f);
    world.addCollisionObject(&trackObject);

    btSphereShape sphere(kRadius);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> balls;
    for (const glm::vec3& start : Starts(count)) {
        // All bodies share one sphere shape and have no motion state, so placements are set and
        // read on the body itself.
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &sphere, inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        body->setFriction(0.6f);
        // Bullet scales the spin by (1 - damping) to the power of the step. This inverts that, so
        // each step multiplies it by 1 / (1 + 0.05 * 0.02), about 0.999; the damping passed is
        // about 0.049.
        body->setDamping(0, 1 - std::pow(1 / (1 + 0.05f * kStep), 1 / kStep));
        world.addRigidBody(body.get());
        balls.push_back(std::move(body));
    }
    std::vector<glm::vec3> positions(balls.size());
    auto step = [&] {
        for (auto& body : balls) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const btVector3& v = body->getLinearVelocity();
            const glm::vec3 steered = Steer({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
            body->setLinearVelocity(btVector3(steered.x, steered.y, steered.z));
            // Setting a velocity does not wake a sleeping Bullet body, so it is activated
            // explicitly.
            body->activate(true);
        }
        // Zero substeps makes Bullet advance once by exactly kStep, instead of dividing time into
        // its own fixed steps.
        world.stepSimulation(kStep, 0);
        // What any user of Bullet does after a step: read the placements back.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const btVector3& p = balls[i]->getWorldTransform().getOrigin();
            positions[i] = {p.x(), p.y(), p.z()};
        }
        benchmark::DoNotOptimize(positions.data());
    };
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["manifolds"] = dispatcher.getNumManifolds();
    // The bodies and the track object are destroyed before the world, which holds plain pointers
    // to them, so they are taken out first.
    for (auto& body : balls) world.removeRigidBody(body.get());
    world.removeCollisionObject(&trackObject);
}

BENCHMARK(OurStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rollworks
