// KorvaneUtils.CreatePrimitive: a drawn primitive at a world position with a uniform scale.
#include <gtest/gtest.h>

#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/KorvaneUtils.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

class CreatePrimitiveTest : public LoopFixture {};

TEST_F(CreatePrimitiveTest, PlacesTheShapeAtTheWorldPositionWithUniformScale) {
    Node* node = KorvaneUtils::CreatePrimitive({1, 2, 3}, PrimitiveType::Cylinder, 0.5f);
    // Null is a real result here, given when no scene is active, so the test must stop before the
    // lines below dereference the node.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "Cylinder");
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(node->worldPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(node->localScale(), glm::vec3(0.5f));
    ASSERT_NE(node->GetComponent<MeshHolder>(), nullptr);
    EXPECT_EQ(node->GetComponent<MeshHolder>()->mesh, "primitive:cylinder");
    const MeshRenderer* renderer = node->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsDrawn());
    // The unscaled cylinder is 1 wide and 2 tall, so a uniform scale of 0.5 gives 0.5 x 1 x 0.5.
    EXPECT_EQ(renderer->WorldBounds().size(), glm::vec3(0.5f, 1, 0.5f));
}

TEST(CreatePrimitiveWithoutSceneTest, GivesNothingWhenNoSceneRuns) {
    // The active scene is shared by the whole process, so it is cleared here rather than relying
    // on what an earlier test left.
    Scene::SetActive(nullptr);
    EXPECT_EQ(KorvaneUtils::CreatePrimitive({0, 0, 0}, PrimitiveType::Sphere, 1), nullptr);
}

}  // namespace
}  // namespace rollworks::testing
