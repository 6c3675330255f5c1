// Ray queries: the nearest hit, layer masks, triggers and back faces.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace rollworks::testing {
namespace {

// Lines up volumes in front of a ray and asks the fixture's world for the first one that passes
// the distance, layer, trigger and back-face filters. Most tests query without running a frame, so
// volumes must be visible to rays as soon as they are created. Rays along -Z from the origin make
// the distances easy to check: a surface at z = -4.9 is hit at 4.9.
class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, TheNearestAcceptedHitWins) {
    const int far = Layers::Register("FarWall");
    Box("near", {0, 0, -5}, {2, 2, 0.2f}, false);
    Box("trigger", {0, 0, -3}, {2, 2, 0.2f}, true);
    Box("far", {0, 0, -10}, {2, 2, 0.2f}, false).node().SetLayer(far);
    Node& floor = Floor(-2);
    floor.SetWorldPosition({0, 0, -20});
    floor.SetWorldEulerAngles({90, 0, 0});  // the quad's front now faces +Z, towards the ray
    const Ray ray{{0, 0, 0}, {0, 0, -1}};
    const float inf = std::numeric_limits<float>::infinity();
    // Bit n of a mask stands for layer n, and clearing bit 0 shuts out the volumes left on the
    // default layer.
    const std::uint32_t all = PhysicsWorld::kAllLayers, notDefault = ~1u;
    struct Case {
        const char* name;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        bool backFaces;
        const char* hit;
        float distance;
    };
    // Boxes are 0.2 deep, so their front faces lie 0.1 nearer than their centres: 2.9, 4.9 and
    // 9.9. With a limit of 4 the trigger is within reach but not asked for, and the near box is
    // too far, so nothing is hit.
    for (const Case& c : {Case{"nearestSolid", inf, all, false, false, "near", 4.9f},
                          Case{"triggerWhenAsked", inf, all, true, false, "trigger", 2.9f},
                          Case{"maskSkipsTheNearer", inf, notDefault, true, false, "far", 9.9f},
                          Case{"tooShort", 4, all, false, false, nullptr, 0},
                          Case{"onlyTheMeshLayer", inf, 1u, false, false, "near", 4.9f}}) {
        const auto hit = world.Raycast(ray, c.maxDistance, c.mask, c.triggers, c.backFaces);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider->node().name(), c.hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->point.z, -c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.z, 1, 1e-3f) << c.name;
    }
    // A direction of zero length or with a NaN in it yields no hit.
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, std::nanf("")}}));
}

TEST_F(RaycastTest, MeshTrianglesSeenFromBehindAreHitOnlyWhenAsked) {
    Floor();  // faces up
    const Ray fromBelow{{0, -3, 0}, {0, 1, 0}}, fromAbove{{0, 3, 0}, {0, -1, 0}};
    const std::uint32_t all = PhysicsWorld::kAllLayers;
    EXPECT_FALSE(world.Raycast(fromBelow, 10, all, false, false));
    EXPECT_TRUE(world.Raycast(fromBelow, 10, all, false, true));
    const auto above = world.Raycast(fromAbove, 10, all, false, false);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->distance, 3, 1e-4f);
    world.SetQueriesHitBackFaces(true);  // the global switch the drag pad turns on
    EXPECT_TRUE(Physics::Raycast(fromBelow, 10));
}

TEST_F(RaycastTest, AVolumeMovedThisFrameIsHitWhereItIsNow) {
    BoxCollider& plane = Box("plane", {0, 0, -5}, {4, 4, 0.1f}, false);
    // Lets the world see the plane at its first position. A query still using that pose would
    // report 4.95 instead of 1.95.
    Frames(1);
    plane.node().SetWorldPosition({0, 0, -2});
    const auto hit = world.Raycast({{0, 0, 0}, {0, 0, -1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.95f, 1e-3f);
}

TEST_F(RaycastTest, ABallsHitNamesItsBody) {
    RigidBody& ball = Ball("ball", {0, 0, -4});
    ball.SetUseGravity(false);
    const auto hit = world.Raycast({{0, 0, 0}, {0, 0, -1}});
    ASSERT_TRUE(hit);
    // The collider that was hit is the sphere; the body is found through it. The distance is 4
    // less the radius of 0.5.
    EXPECT_EQ(hit->rigidbody(), &ball);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace rollworks::testing
