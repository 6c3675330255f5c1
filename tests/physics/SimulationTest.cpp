// Bodies under gravity on a mesh floor, kinematic and dynamic switching, kinematic pushes,
// drag, the collision matrix, authored settings and determinism.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/systems/StandardSystems.h"

namespace rollworks::testing {
namespace {

// Drops, pushes and launches simple bodies in a small scene, advances the frame loop, then checks
// where the nodes ended up and how fast the bodies still move. Expected heights follow from the
// shapes: a ball of radius 0.5 on a floor at y 0 rests with its centre at 0.5. The settings test
// needs no frames, since it reads the clock and the world directly. The determinism test stands
// outside the fixture and builds its own loop twice, so that both runs start from the same reset
// state.
class SimulationTest : public PhysicsFixture {};

TEST_F(SimulationTest, ASphereDroppedOnAMeshFloorComesToRestOnIt) {
    Floor();
    RigidBody& ball = Ball("ball", {1, 3, 2});
    Seconds(4);
    EXPECT_NEAR(ball.node().worldPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(ball.velocity()), 0, 0.05f);
    EXPECT_EQ(ball.node().worldPosition(), ball.position());
    EXPECT_NEAR(ball.node().worldPosition().x, 1, 1e-3f);
}

TEST_F(SimulationTest, AKinematicBodyHoldsItsPlaceAndFallsOnceDynamicAgain) {
    Floor();
    RigidBody& ball = Ball("ball", {0, 1, 0});
    // Long enough to pick up falling speed but not to land, so the switch to kinematic happens in
    // mid-fall. The exact comparison below then shows that neither gravity nor that speed shifts
    // the body.
    Seconds(0.2f);
    ball.SetKinematic(true);  // the teleport: held still where it is put
    ball.SetPosition({3, 6, 0});
    Frames(10);
    EXPECT_EQ(ball.node().worldPosition(), glm::vec3(3, 6, 0));
    ball.SetKinematic(false);
    Frames(3);
    EXPECT_LT(ball.node().worldPosition().y, 6);
    EXPECT_LT(ball.velocity().y, 0);
    Seconds(3);
    EXPECT_NEAR(ball.node().worldPosition().y, 0.5f, 0.02f);
}

TEST_F(SimulationTest, AKinematicBodyMovedByItsNodePushesADynamicOneAhead) {
    Floor();
    RigidBody& ball = Ball("ball", {0, 0.5f, 0});
    Node& paddle = Box("paddle", {-2, 0.5f, 0}, {0.2f, 1, 3}, false).node();
    RigidBody& body = paddle.AddComponent<RigidBody>();
    body.SetKinematic(true);
    Seconds(0.5f);
    // One step per frame lets each target be reached before the next is computed from the node's
    // position; any shortfall would add up and miss x = 1. The paddle's face meets the ball once
    // its centre reaches -0.6, after 28 frames.
    for (int frame = 0; frame < 60; ++frame) {  // 3 units in 1.2 s of 0.02 s steps
        body.MovePosition(paddle.worldPosition() + glm::vec3(0.05f, 0, 0));
        Frames(1, 0.02f);
    }
    EXPECT_GT(ball.node().worldPosition().x, paddle.worldPosition().x + 0.5f);
    EXPECT_NEAR(paddle.worldPosition().x, 1, 1e-4f);
}

TEST_F(SimulationTest, DragSlowsAsOneOverOnePlusDragTimesTheStep) {
    RigidBody& ball = Ball("ball", {0, 10, 0});
    ball.SetUseGravity(false);
    ball.SetDrag(1);
    ball.SetVelocity({10, 0, 0});
    Frames(25, 0.04f);  // 50 steps
    // 10 / 1.02^50 is about 3.715. Exponential decay would give 3.679 and a factor of 0.98 per
    // step 3.642, so the tolerance of 0.02 tells the three apart.
    EXPECT_NEAR(ball.velocity().x, 10 * std::pow(1 / 1.02f, 50.0f), 0.02f);
    EXPECT_NEAR(ball.node().worldPosition().y, 10, 1e-5f);
}

TEST_F(SimulationTest, LayerPairsSwitchedOffPassThroughEachOther) {
    Floor().SetLayer(Layers::Register("Track"));
    RigidBody& ghost = Ball("ghost", {0, 2, 0});
    ghost.node().SetLayer(Layers::Register("Ghost"));
    // The control: it keeps its layer and must land, which proves the floor still stops bodies
    // outside the ignored pair. At 3 units apart the balls cannot touch.
    RigidBody& solid = Ball("solid", {3, 2, 0});
    CollisionMatrix matrix;
    matrix.Set("Ghost", "Track", false);
    world.SetCollisionMatrix(matrix);
    Seconds(1);
    EXPECT_LT(ghost.node().worldPosition().y, -1);
    EXPECT_NEAR(solid.node().worldPosition().y, 0.5f, 0.02f);
}

TEST_F(SimulationTest, AuthoredSettingsSetTheFixedStepGravityAndMatrixAndBadValuesKeepDefaults) {
    Node& settingsNode = scene->CreateNode("physics");
    // The load stays open while the fields are filled in, so the settings take effect at EndLoad
    // with the authored values.
    scene->BeginLoad();
    auto& settings = settingsNode.AddComponent<PhysicsSettings>();
    settings.fixedStep = 0.01f;
    settings.gravity = {0, -2, 0};
    settings.ignoredLayerPairs = {{"A", "B"}};
    scene->EndLoad();
    EXPECT_EQ(Time::FixedDelta(), 0.01f);
    EXPECT_EQ(world.gravity(), glm::vec3(0, -2, 0));
    EXPECT_FALSE(world.collisionMatrix().Collides(Layers::IndexOf("A"), Layers::IndexOf("B")));
    EXPECT_TRUE(world.collisionMatrix().Collides(Layers::IndexOf("A"), Layers::IndexOf("A")));

    // The two bad values fall back differently: a zero step returns to the default constant, while
    // a NaN in gravity leaves the world with the gravity it already had.
    settings.fixedStep = 0;
    settings.gravity.x = std::numeric_limits<float>::quiet_NaN();
    settings.ApplyTo(world);
    EXPECT_EQ(Time::FixedDelta(), PhysicsSettings::kDefaultFixedStep);
    EXPECT_EQ(world.gravity(), glm::vec3(0, -2, 0));
}

TEST_F(SimulationTest, BadAuthoredShapesAndMassesSimulateWithoutFault) {
    Node& broken = scene->CreateNode("broken");
    MeshCollider& mesh = broken.AddComponent<MeshCollider>();
    // Only 0, 2, 1 survives: 0, 1, 9 points past the four vertices, 0, 1, 3 uses the NaN vertex,
    // and the last 2 has no partners.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {std::nanf(""), 0, 0}}, {0, 2, 1, 0, 1, 9, 0, 1, 3, 2});
    EXPECT_EQ(mesh.ValidTriangleCount(), 1);
    broken.AddComponent<MeshCollider>().SetMesh({}, {0, 1, 2});
    RigidBody& weightless = Ball("weightless", {5, 3, 0}, -2);
    weightless.SetMass(0);
    Box("flat", {9, 0, 0}, {0, 0, 0}, false);
    Seconds(0.5f);
    EXPECT_LT(weightless.node().worldPosition().y, 3);  // a zero mass still falls
    EXPECT_TRUE(std::isfinite(weightless.node().worldPosition().y));
}

// Twenty balls dropped in a heap on a tilted floor, every position after three seconds.
std::vector<glm::vec3> RunHeap() {
    // Time and the scheduler are global, so anything left from an earlier run could change this
    // one.
    Time::Reset();
    TaskScheduler::Reset();
    Time::SetFixedDelta(0.02f);
    FrameLoop loop;
    loop.SetScene(std::make_unique<Scene>("heap"));
    StandardSystems systems{kPhysics};
    loop.AddSystem(systems);
    Node& floor = loop.scene()->CreateNode("floor");
    floor.SetWorldEulerAngles({10, 0, 5});
    AddQuad(floor, 30);
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 20; ++i) {
        Node& node = loop.scene()->CreateNode("ball");
        // The sideways offsets keep the balls from forming a straight column; ball 4, for example,
        // starts at (0.3, 4.6, 0).
        node.SetWorldPosition({0.3f * static_cast<float>(i % 3), 1 + 0.9f * static_cast<float>(i), 0.2f * (i % 2)});
        balls.push_back(&node.AddComponent<RigidBody>());
        node.AddComponent<SphereCollider>();
    }
    // A frame is shorter than a step, so some frames run no step at all and the carried-over time
    // has to repeat exactly too.
    for (int frame = 0; frame < 180; ++frame) loop.Step(1.0f / 60);
    std::vector<glm::vec3> positions;
    // Copied out before Shutdown, while the scene's nodes are still there to read.
    for (RigidBody* ball : balls) positions.push_back(ball->node().worldPosition());
    loop.Shutdown();
    loop.RemoveSystem(systems);
    return positions;
}

TEST(DeterminismTest, TwoIdenticalRunsGiveTheSamePositionsBitForBit) {
    const std::vector<glm::vec3> first = RunHeap();
    const std::vector<glm::vec3> second = RunHeap();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than ==, which treats 0 and -0 as equal. The size check above
    // keeps the read within both arrays.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
    // Guards against a hollow pass in which the balls all share one position.
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace rollworks::testing
