// Node placement: world values from the hierarchy, re-parenting and the direction axes.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Check.h"
#include "engine/core/Scene.h"

namespace rollworks {
namespace {

// The tests build small scenes, move, turn or re-parent nodes, and compare the world values they
// read back with expected ones. ExpectNear lets each component differ by up to about 1e-4, since
// rotations bring rounding with them, and prints both vectors on failure. Reads and changes
// alternate, so a world value cached by one read has to be dropped when a node above it changes.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST(NodeTest, WorldPlacementFollowsParentChangesThroughTheCache) {
    Scene scene("t", false);
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    parent.SetLocalPosition({0, 2, 0});
    parent.SetLocalScale({2, 2, 2});
    // The child's (1, 0, 0) is scaled to (2, 0, 0) and then shifted by the parent's (0, 2, 0).
    ExpectNear(child.worldPosition(), {2, 2, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    // A quarter turn about y takes the scaled (2, 0, 0) to (0, 0, -2), and the shift adds (0, 2,
    // 0). A stale cache would still give (2, 2, 0).
    ExpectNear(child.worldPosition(), {0, 2, -2});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetWorldPosition({5, 5, 5});
    ExpectNear(child.worldPosition(), {5, 5, 5});
    ExpectNear(parent.InverseTransformPoint(child.worldPosition()), child.localPosition());
}

TEST(NodeTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    Scene scene("t", false);
    Node& a = scene.CreateNode("a");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalEulerAngles({0, 0, 90});
    Node& b = scene.CreateNode("b");
    b.SetLocalPosition({1, 1, 1});

    b.SetParent(&a, true);
    ExpectNear(b.worldPosition(), {1, 1, 1});
    // Under a, b's local position had become (1, 9, 1) to hold the world point (1, 1, 1). Without
    // keeping the world placement, that local value stays and b jumps to (1, 9, 1).
    b.SetParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    ExpectNear(b.worldPosition(), b.localPosition());
    b.SetParent(&a, false);
    ExpectNear(b.worldPosition(), a.TransformPoint(b.localPosition()));
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(scene.roots().size(), 1u);
    CheckCapture misuse;
    a.SetParent(&b);  // a cycle is refused, and noticed
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(misuse.failures(), 1);
}

TEST(NodeTest, AxesAndEulerAnglesAgree) {
    Scene scene("t", false);
    Node& node = scene.CreateNode("n");
    ExpectNear(node.forward(), {0, 0, -1});
    ExpectNear(node.right(), {1, 0, 0});
    ExpectNear(node.up(), {0, 1, 0});
    for (const glm::vec3 angles : {glm::vec3(30, 45, 60), glm::vec3(0, 270, 0), glm::vec3(350, 10, 180)}) {
        node.SetLocalEulerAngles(angles);
        Node& copy = scene.CreateNode("copy");
        copy.SetLocalEulerAngles(node.localEulerAngles());
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. Rotations are compared, not angles, because several angle triples can describe
        // one rotation.
        const float same = std::abs(glm::dot(copy.localRotation(), node.localRotation()));
        EXPECT_NEAR(same, 1.0f, 1e-5f);
    }
    node.SetLocalRotation({1, 0, 0, 0});
    node.LookAt({0, 0, 10});
    ExpectNear(node.forward(), {0, 0, 1});
}

TEST(NodeTest, InactiveParentMakesChildrenInactiveInHierarchy) {
    Scene scene("t", false);
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    Node& late = parent.CreateChild("late");
    EXPECT_FALSE(late.activeInHierarchy());
    // The node's own switch was never turned off, so leaving the inactive parent is enough to make
    // it active.
    late.SetParent(nullptr);
    EXPECT_TRUE(late.activeInHierarchy());
}

}  // namespace
}  // namespace rollworks
